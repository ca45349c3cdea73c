/*
 * World poses are composed by walking from a transform up to its root, multiplying each parent's
 * local value on the left; nothing is cached, so a query costs more the deeper the object sits.
 * World setters go the other way, through the inverse of the parent's world pose, then store local
 * values and take a new stamp.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_object.h"

namespace engine {

// eulerDegreesOf reads its angles off the matrix of exactly this product, so the two must change
// together.
Quat quatFromEulerDegrees(Vec3 degrees) {
    const Vec3 r = glm::radians(degrees);
    const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerDegreesOf(Quat q) {
    // Inverse of qy * qx * qz: read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or -90 degrees, y and z turn about the same axis and cannot be told apart,
        // so y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    Vec3 d = glm::degrees(Vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        d[i] = std::fmod(d[i], 360.0f);
        if (d[i] < 0.0f) d[i] += 360.0f;
    }
    return d;
}

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// A write stamps just the transform written, so a child learns of an ancestor's move by looking up
// the chain: stamps 5, 9 and 2 give 9.
std::uint64_t Transform::chainStamp() const {
    std::uint64_t largest = stamp_;
    for (const Transform* p = parent(); p; p = p->parent()) largest = std::max(largest, p->stamp_);
    return largest;
}

Mat4 Transform::localMatrix() const {
    Mat4 m = glm::mat4_cast(localRotation_);
    // Scaling the rotation's columns makes scale act first, along the object's own axes, then
    // rotation, then translation.
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = Vec4(localPosition_, 1.0f);
    return m;
}

Mat4 Transform::worldMatrix() const {
    Mat4 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Vec3 Transform::position() const { return Vec3(worldMatrix()[3]); }

// Multiplies rotations alone; scales on the chain take no part.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Transform* p = parent(); p; p = p->parent()) q = p->localRotation_ * q;
    return q;
}

// Lengths are never negative, so a mirrored axis shows a positive scale here.
Vec3 Transform::lossyScale() const {
    const Mat4 m = worldMatrix();
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

// The parent's world matrix must be invertible, which a scale of 0 on any ancestor rules out.
void Transform::setPosition(Vec3 world) {
    Transform* p = parent();
    localPosition_ = p ? Vec3(glm::inverse(p->worldMatrix()) * Vec4(world, 1.0f)) : world;
    stamp_ = noteChange();
}

void Transform::setRotation(Quat world) {
    Transform* p = parent();
    localRotation_ = p ? glm::inverse(p->rotation()) * world : world;
    stamp_ = noteChange();
}

Vec3 Transform::transformPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }

void Transform::setWorldMatrix(const Mat4& world) {
    Transform* p = parent();
    const Mat4 local = p ? glm::inverse(p->worldMatrix()) * world : world;
    Vec3 scale{glm::length(Vec3(local[0])), glm::length(Vec3(local[1])), glm::length(Vec3(local[2]))};
    // A mirrored basis keeps its handedness in the sign of the x scale.
    if (glm::dot(glm::cross(Vec3(local[0]), Vec3(local[1])), Vec3(local[2])) < 0.0f) scale.x = -scale.x;
    // A quaternion cannot hold a mirror, so the negative x scale turns the basis back into a
    // rotation: a y axis scaled by -2 becomes scale (-1, 2, 1) with a half turn about z. A column
    // of scale 0 is divided by 1 to avoid NaN.
    glm::mat3 basis(Vec3(local[0]) / (scale.x == 0 ? 1.0f : scale.x),
                    Vec3(local[1]) / (scale.y == 0 ? 1.0f : scale.y),
                    Vec3(local[2]) / (scale.z == 0 ? 1.0f : scale.z));
    localPosition_ = Vec3(local[3]);
    localRotation_ = glm::normalize(glm::quat_cast(basis));
    localScale_ = scale;
    stamp_ = noteChange();
}

}  // namespace engine
