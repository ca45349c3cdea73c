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
// What a cast needs of each collider (its box in world units, the affine map from world into
// its local units, how long its local axes are) is kept from one cast to the next and worked out
// again only for a collider whose shape or transform chain has changed (the change stamps of
// transform.h); when nothing in the process has changed since the last cast, not even that
// check is made. A cast first tests the ray against each collider's world box, in one packed
// array, and goes to the collider itself only when the box can be reached nearer than the best
// hit so far. A cast allocates nothing once the world's arrays have grown to its colliders.
//
// The world also keeps the trigger contacts among its colliders (trigger_contacts.h), worked out
// at each fixed-rate step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/in_effect_list.h"
#include "platform/engine/mesh.h"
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
    // A collider's world box, grown so that float rounding never makes it miss what the exact
    // test in local units hits.
    // `reachPerRadius` says how far, per unit of a sphere's radius, the box grown by that radius
    // along its own axes reaches past the world box along each world axis.
    struct WorldBox {
        Vec3 min;
        Vec3 max;
        Vec3 reachPerRadius;
    };
    // What the exact test needs of one collider, worked out at `stamp`.
    struct CastShape {
        Collider* collider = nullptr;
        std::uint64_t stamp = 0;
        bool hasVolume = false;
        glm::mat3 worldToLocal{1.0f};
        Vec3 worldToLocalOffset{0.0f};
        Vec3 worldLengthOfAxes{1.0f};
        LocalBox box;
    };

    // Brings shapes_ and boxes_ up to date with the colliders in the world.
    void refreshShapes() const;
    [[nodiscard]] bool cast(Vec3 origin, Vec3 direction, float radius, RaycastHit& out, float maxDistance,
                            std::uint32_t layerMask) const;

    InEffectList<Collider> colliders_;
    TriggerContacts triggerContacts_;
    mutable std::vector<CastShape> shapes_;
    mutable std::vector<WorldBox> boxes_;
    // The change counter when shapes_ was last brought up to date; 0 before the first cast.
    mutable std::uint64_t refreshedAt_ = 0;
};

}  // namespace engine
