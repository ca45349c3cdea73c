// The pose of a scene object: local position, rotation (unit quaternion) and scale relative to
// its parent, all single precision. World values are worked out from the parent chain on every
// query, so they are never stale; writes to world values are turned into local ones at once.
#pragma once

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

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    [[nodiscard]] SceneObject& object() const { return *owner_; }
    [[nodiscard]] Transform* parent() const;

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    [[nodiscard]] Vec3 localEulerAngles() const { return eulerDegreesOf(localRotation_); }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    void setLocalRotation(Quat q) { localRotation_ = q; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    void setLocalEulerAngles(Vec3 degrees) { localRotation_ = quatFromEulerDegrees(degrees); }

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
};

}  // namespace engine
