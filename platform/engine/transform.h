// The pose of a scene object: local position, rotation (unit quaternion) and scale relative to
// its parent, all single precision. World values are worked out from the parent chain on every
// query, so they are never stale; writes to world values are turned into local ones at once.
//
// Every write of a local value, and every change of parent, stamps the transform with a number
// from one process-wide counter that only grows (changeStamp). A cache of anything derived from
// a world pose keeps the largest stamp of the chain it was worked out from; the pose has changed
// since exactly when that largest stamp has grown. When the counter itself has not moved, no
// transform anywhere has changed.
#pragma once

#include <atomic>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from Euler angles in degrees, applied about z, then x, then y.
[[nodiscard]] Quat quatFromEulerDegrees(Vec3 degrees);
// Euler angles in degrees (each in 0..360) of a rotation, the inverse of quatFromEulerDegrees.
[[nodiscard]] Vec3 eulerDegreesOf(Quat q);

// The counter that stamps changes: transforms' writes and, through noteChange, any other
// change that a cache of world poses depends on (a collider's shape, joining or leaving).
[[nodiscard]] inline std::uint64_t changeCounter() noexcept;
inline std::uint64_t noteChange() noexcept;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner), stamp_(noteChange()) {}

    [[nodiscard]] SceneObject& object() const { return *owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    [[nodiscard]] Vec3 localEulerAngles() const { return eulerDegreesOf(localRotation_); }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        stamp_ = noteChange();
    }
    void setLocalRotation(Quat q) {
        localRotation_ = q;
        stamp_ = noteChange();
    }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        stamp_ = noteChange();
    }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(quatFromEulerDegrees(degrees)); }
    // Stamps the transform as changed without changing a value: its parent has changed.
    void markMoved() { stamp_ = noteChange(); }

    // The stamp of this transform's last change of its own.
    [[nodiscard]] std::uint64_t stamp() const { return stamp_; }
    // The largest stamp on the chain from this transform up to its root: it grows exactly when
    // the world pose may have changed.
    [[nodiscard]] std::uint64_t chainStamp() const;

    [[nodiscard]] Mat4 localMatrix() const;
    [[nodiscard]] Mat4 worldMatrix() const;
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    // The scale of the world matrix along the object's own axes (exact without shear).
    [[nodiscard]] Vec3 lossyScale() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);

    [[nodiscard]] Vec3 transformPoint(Vec3 local) const;
    [[nodiscard]] Vec3 inverseTransformPoint(Vec3 world) const;
    [[nodiscard]] Vec3 forward() const;
    [[nodiscard]] Vec3 up() const;
    [[nodiscard]] Vec3 right() const;

    // Sets the local values so that the world matrix equals `world` under the current parent.
    void setWorldMatrix(const Mat4& world);

private:
    SceneObject* owner_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    std::uint64_t stamp_;
};

namespace detail {
inline std::atomic<std::uint64_t> changeCounter{0};
}
inline std::uint64_t changeCounter() noexcept { return detail::changeCounter.load(std::memory_order_relaxed); }
// A load and a store rather than one read-modify-write: a transform write stays a few plain
// moves. The scene graph is written from one thread, so the count still only grows.
inline std::uint64_t noteChange() noexcept {
    const std::uint64_t next = detail::changeCounter.load(std::memory_order_relaxed) + 1;
    detail::changeCounter.store(next, std::memory_order_relaxed);
    return next;
}

}  // namespace engine
