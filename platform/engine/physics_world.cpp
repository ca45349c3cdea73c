#include "platform/engine/physics_world.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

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
        const Mat4 world = object.transform().worldMatrix();
        if (std::abs(glm::determinant(glm::mat3(world))) < 1e-12f) continue;
        const Mat4 toLocal = glm::affineInverse(world);
        const Vec3 localOrigin = Vec3(toLocal * Vec4(origin, 1.0f));
        // Not normalised: a distance along it is the same distance along the world direction.
        const Vec3 localDirection = glm::mat3(toLocal) * direction;
        const Vec3 grow = radius / Vec3(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
                                        glm::length(Vec3(world[2])));
        const LocalBox box = collider->localBox();
        float distance = 0.0f;
        if (!enterDistance(box, grow, localOrigin, localDirection, best, distance)) continue;
        if (nearest && distance >= best) continue;
        nearest = collider;
        best = distance;
        const Vec3 centre = localOrigin + localDirection * distance;
        point = Vec3(world * Vec4(glm::clamp(centre, box.min, box.max), 1.0f));
    }
    if (!nearest) return false;
    out = RaycastHit{nearest, best, point};
    return true;
}

}  // namespace engine
