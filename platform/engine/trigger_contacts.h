// Trigger contacts: which trigger volumes each solid collider touches, and the enter and leave
// hooks that follow from it.
//
// A contact is a trigger collider and a solid (non-trigger) collider on another object whose
// shapes overlap; touching faces count. Two triggers never make a contact, nor do two solid
// colliders. Only colliders in effect take part (physics_world.h), so a disabled collider or
// one on an inactive object starts no contact.
//
// Order of things:
//   1. At each fixed-rate step (engine.h, phase 2) every overlap is worked out anew from the
//      colliders' current world poses, before any hook runs.
//   2. Then, contact by contact in the order the contacts began: a new contact calls
//      onTriggerEntered on the components of the trigger's object, then on those of the solid
//      collider's object; a contact whose shapes no longer overlap calls onTriggerLeft on the
//      same components in the same order. Each hook is handed the collider on the other side.
//   3. A collider that goes out of effect (disabled, its object deactivated or destroyed) ends
//      its contacts at once, inside that call: onTriggerLeft goes to the components of both
//      objects that are still in effect.
// Every object that was told of a contact's beginning is told of its end exactly once. Hooks
// may enable, disable or destroy colliders; a collider that comes into effect in a hook takes
// part from the next fixed-rate step.
//
// A step costs nothing while no trigger is in effect. It allocates nothing while no contact
// begins or ends and the colliders and contacts fit the reserved room.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/engine/transform.h"

namespace engine {

class Collider;
class Engine;

class TriggerContacts {
public:
    static constexpr std::size_t reservedContacts = 64;
    static constexpr std::size_t reservedColliders = 256;

    TriggerContacts();

    // Works out the contacts among `colliders` (those in effect) and delivers what changed.
    void step(Engine& engine, std::span<Collider* const> colliders);
    // Ends every contact of `collider` at once; called as it goes out of effect.
    void end(Engine& engine, const Collider& collider);

    [[nodiscard]] std::size_t size() const { return contacts_.size(); }
    [[nodiscard]] bool touching(const Collider& trigger, const Collider& solid) const;

private:
    struct Contact {
        Collider* trigger = nullptr;
        Collider* solid = nullptr;
        bool overlapping = true;   // found at the current step
        bool triggerSideTold = false;
        bool solidSideTold = false;
    };
    // A collider's box in world units: its centre and three half-edge vectors.
    struct WorldBox {
        Vec3 centre{0.0f};
        Vec3 halfEdges[3]{};
    };

    [[nodiscard]] static WorldBox worldBoxOf(const Collider& collider);
    [[nodiscard]] static bool overlap(const WorldBox& a, const WorldBox& b);
    void markOverlap(Collider& trigger, Collider& solid);
    void deliverChanges(Engine& engine);
    static void tell(Engine& engine, Collider& side, Collider& other, bool entered);

    std::vector<Contact> contacts_;
    std::vector<WorldBox> boxes_;
};

}  // namespace engine
