// The colliders of one engine that casts can hit, and the casts themselves.
//
// A collider joins the world when it comes into effect (enabled, on an object active in the
// hierarchy) and leaves when it goes out of effect or is destroyed, so a cast never meets a
// disabled, inactive or destroyed one. Trigger colliders stay in the world but casts pass
// through them: they are contact volumes, not obstacles.
//
// Shapes: every collider is its local box (a mesh collider: its mesh's bounds) placed by its
// object's world matrix, scale and rotation included; an object whose matrix has no volume
// (a scale of 0) is never hit. A cast that starts inside a box hits it at distance 0.
// The nearest hit wins; of two at the same distance, the one that joined the world first.
//
// A cast walks every collider in the world once and allocates nothing.
//
// The world also keeps the trigger contacts among its colliders (trigger_contacts.h), worked out
// at each fixed-rate step.
#pragma once

#include <cstdint>

#include "platform/engine/in_effect_list.h"
#include "platform/engine/ray.h"
#include "platform/engine/trigger_contacts.h"

namespace engine {

class PhysicsWorld {
public:
    [[nodiscard]] InEffectList<Collider>& colliders() { return colliders_; }
    [[nodiscard]] const InEffectList<Collider>& colliders() const { return colliders_; }
    [[nodiscard]] TriggerContacts& triggerContacts() { return triggerContacts_; }
    [[nodiscard]] const TriggerContacts& triggerContacts() const { return triggerContacts_; }

    // The nearest collider along `ray` within `maxDistance` on a layer in `layerMask`.
    [[nodiscard]] bool raycast(const Ray& ray, RaycastHit& out, float maxDistance, std::uint32_t layerMask) const;
    // The nearest collider that a sphere of `radius` meets when its centre moves from `origin`
    // along `direction` by up to `maxDistance`. `distance` is how far the centre moved; `point`
    // is the point of the box nearest to the centre there.
    //
    // NOTE: each box is grown by the radius along its own axes, so near a box's edges and
    // corners the sphere counts as touching up to (sqrt(3) - 1) x radius early. Casts never miss
    // a box the true sphere would touch.
    [[nodiscard]] bool sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& out, float maxDistance,
                                  std::uint32_t layerMask) const;

private:
    [[nodiscard]] bool cast(Vec3 origin, Vec3 direction, float radius, RaycastHit& out, float maxDistance,
                            std::uint32_t layerMask) const;

    InEffectList<Collider> colliders_;
    TriggerContacts triggerContacts_;
};

}  // namespace engine
