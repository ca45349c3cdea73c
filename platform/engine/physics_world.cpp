#include "platform/engine/physics_world.h"

#include <algorithm>
#include <limits>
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

// Whether a ray enters the box from `lo` to `hi` within [0, limit] of its length.
bool reaches(const Vec3& lo, const Vec3& hi, Vec3 origin, Vec3 inverse, float limit) {
    const Vec3 a = (lo - origin) * inverse;
    const Vec3 b = (hi - origin) * inverse;
    const Vec3 near = glm::min(a, b);
    const Vec3 far = glm::max(a, b);
    const float enter = std::max({near.x, near.y, near.z, 0.0f});
    const float exit = std::min({far.x, far.y, far.z, limit});
    return enter <= exit;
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

void PhysicsWorld::refreshShapes() const {
    const std::uint64_t now = changeCounter();
    const auto members = colliders_.members();
    if (refreshedAt_ != 0 && now == refreshedAt_ && shapes_.size() == members.size()) return;
    shapes_.resize(members.size());
    boxes_.resize(members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        Collider* collider = members[i];
        const Transform& transform = collider->object().transform();
        const std::uint64_t stamp = std::max(transform.chainStamp(), collider->shapeStamp());
        CastShape& shape = shapes_[i];
        if (shape.collider == collider && shape.stamp == stamp) continue;
        shape.collider = collider;
        shape.stamp = stamp;
        shape.box = collider->localBox();
        // The map from world into local units, read off the exact walk: the images of the origin
        // and of the three axes.
        Vec3 offset{0.0f};
        Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        shape.hasVolume = intoLocal(transform, offset, axes[0]);
        if (shape.hasVolume) {
            Vec3 unused{0.0f};
            (void)intoLocal(transform, unused, axes[1]);
            (void)intoLocal(transform, unused, axes[2]);
        }
        shape.worldToLocal = glm::mat3(axes[0], axes[1], axes[2]);
        shape.worldToLocalOffset = offset;
        shape.worldLengthOfAxes = shape.hasVolume ? worldLengthOfLocalAxes(transform) : Vec3(1.0f);
        WorldBox& world = boxes_[i];
        if (!shape.hasVolume) {
            // Skipped by every cast after its box test.
            world = WorldBox{Vec3(0.0f), Vec3(0.0f), Vec3(0.0f)};
            continue;
        }
        world.min = Vec3(std::numeric_limits<float>::infinity());
        world.max = Vec3(-std::numeric_limits<float>::infinity());
        // Growing by r along a local axis of world length L moves the box by r / L local units,
        // r along that axis's world direction: |component| of the unit world axis per radius.
        const Vec3 base = intoWorld(transform, Vec3(0.0f));
        world.reachPerRadius = Vec3(0.0f);
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 unit(0.0f);
            unit[axis] = 1.0f;
            world.reachPerRadius += glm::abs(intoWorld(transform, unit) - base) / shape.worldLengthOfAxes[axis];
        }
        world.reachPerRadius *= 1.0001f;
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local((corner & 1) ? shape.box.max.x : shape.box.min.x,
                             (corner & 2) ? shape.box.max.y : shape.box.min.y,
                             (corner & 4) ? shape.box.max.z : shape.box.min.z);
            const Vec3 w = intoWorld(transform, local);
            world.min = glm::min(world.min, w);
            world.max = glm::max(world.max, w);
        }
        // Rounding: the exact test works in local units, so leave it a margin in world units.
        const Vec3 margin = (world.max - world.min) * 1e-4f + glm::abs(world.max + world.min) * 1e-6f + 1e-6f;
        world.min -= margin;
        world.max += margin;
    }
    refreshedAt_ = now;
}

bool PhysicsWorld::cast(Vec3 origin, Vec3 direction, float radius, RaycastHit& out, float maxDistance,
                        std::uint32_t layerMask) const {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance >= 0.0f)) return false;
    direction /= length;
    refreshShapes();

    // A 0 along an axis becomes a step so small that the slabs along it hold the ray's whole
    // length or none of it, with no infinity times 0.
    Vec3 inverse;
    for (int axis = 0; axis < 3; ++axis) inverse[axis] = direction[axis] == 0.0f ? 1e30f : 1.0f / direction[axis];
    Collider* nearest = nullptr;
    float best = maxDistance;
    Vec3 point{0.0f};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const WorldBox& box = boxes_[i];
        const Vec3 reach = box.reachPerRadius * radius;
        if (!reaches(box.min - reach, box.max + reach, origin, inverse, best)) continue;
        const CastShape& shape = shapes_[i];
        Collider* collider = shape.collider;
        if (collider->isTrigger || !shape.hasVolume) continue;
        const SceneObject& object = collider->object();
        if (!layerInMask(object.layer(), layerMask)) continue;
        const Vec3 localOrigin = shape.worldToLocal * origin + shape.worldToLocalOffset;
        // Not normalised: a distance along it is the same distance along the world direction.
        const Vec3 localDirection = shape.worldToLocal * direction;
        const Vec3 grow = radius > 0.0f ? radius / shape.worldLengthOfAxes : Vec3(0.0f);
        float distance = 0.0f;
        if (!enterDistance(shape.box, grow, localOrigin, localDirection, best, distance)) continue;
        if (nearest && distance >= best) continue;
        nearest = collider;
        best = distance;
        const Vec3 centre = localOrigin + localDirection * distance;
        point = intoWorld(object.transform(), glm::clamp(centre, shape.box.min, shape.box.max));
    }
    if (!nearest) return false;
    out = RaycastHit{nearest, best, point};
    return true;
}

}  // namespace engine
