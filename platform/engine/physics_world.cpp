#include "platform/engine/physics_world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/physics.h"
#include "platform/engine/scene_object.h"

namespace engine {
namespace {

// Where a moving point first lies inside `box` (grown by `grow` on every side), as the
// distance along its path within [0, limit]; false when it never does.
bool enterDistance(const LocalBox& box, Vec3 grow, Vec3 origin, Vec3 direction, float limit, float& out) {
    float enter = 0.0f;
    float exit = limit;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = box.min[axis] - grow[axis];
        const float hi = box.max[axis] + grow[axis];
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo || origin[axis] > hi) return false;
            continue;
        }
        const float inverse = 1.0f / direction[axis];
        float near = (lo - origin[axis]) * inverse;
        float far = (hi - origin[axis]) * inverse;
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return false;
    }
    out = enter;
    return true;
}

// Takes a point and a direction from world units into `t`'s local units, one parent at a time
// from the root down (the inverse of the world matrix, without building it); false when a scale
// of 0 on the way leaves no volume to hit.
bool intoLocal(const Transform& t, Vec3& point, Vec3& direction) {
    if (const Transform* parent = t.parent(); parent && !intoLocal(*parent, point, direction)) return false;
    const Vec3 scale = t.localScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return false;
    const Quat unturn = glm::conjugate(t.localRotation());
    const Vec3 unscale = 1.0f / scale;
    point = (unturn * (point - t.localPosition())) * unscale;
    direction = (unturn * direction) * unscale;
    return true;
}

// A local point in world units.
Vec3 intoWorld(const Transform& t, Vec3 point) {
    for (const Transform* level = &t; level; level = level->parent())
        point = level->localRotation() * (point * level->localScale()) + level->localPosition();
    return point;
}

// How long one local unit along each of `t`'s axes is in world units.
Vec3 worldLengthOfLocalAxes(const Transform& t) {
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (const Transform* level = &t; level; level = level->parent())
        for (Vec3& axis : axes) axis = level->localRotation() * (axis * level->localScale());
    return {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
}

}  // namespace

SceneObject& RaycastHit::object() const { return require(collider).object(); }
Transform& RaycastHit::transform() const { return require(collider).transform(); }

bool PhysicsWorld::raycast(const Ray& ray, RaycastHit& out, float maxDistance, std::uint32_t layerMask) const {
    return cast(ray.origin, ray.direction, 0.0f, out, maxDistance, layerMask);
}

bool PhysicsWorld::sphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& out, float maxDistance,
                              std::uint32_t layerMask) const {
    return cast(origin, direction, std::max(radius, 0.0f), out, maxDistance, layerMask);
}

bool PhysicsWorld::cast(Vec3 origin, Vec3 direction, float radius, RaycastHit& out, float maxDistance,
                        std::uint32_t layerMask) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    direction /= length;

    Collider* nearest = nullptr;
    float best = maxDistance;
    Vec3 point{0.0f};
    for (Collider* collider : colliders_.members()) {
        if (collider->isTrigger) continue;
        const SceneObject& object = collider->object();
        if (!layerInMask(object.layer(), layerMask)) continue;
        const Transform& transform = object.transform();
        Vec3 localOrigin = origin;
        // Not normalised: a distance along it is the same distance along the world direction.
        Vec3 localDirection = direction;
        if (!intoLocal(transform, localOrigin, localDirection)) continue;
        const Vec3 grow = radius > 0.0f ? radius / worldLengthOfLocalAxes(transform) : Vec3(0.0f);
        const LocalBox box = collider->localBox();
        float distance = 0.0f;
        if (!enterDistance(box, grow, localOrigin, localDirection, best, distance)) continue;
        if (nearest && distance >= best) continue;
        nearest = collider;
        best = distance;
        const Vec3 centre = localOrigin + localDirection * distance;
        point = intoWorld(transform, glm::clamp(centre, box.min, box.max));
    }
    if (!nearest) return false;
    out = RaycastHit{nearest, best, point};
    return true;
}

}  // namespace engine
