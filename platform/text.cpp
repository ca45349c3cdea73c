#include "platform/text.h"

#include <glm/geometric.hpp>

#include "platform/engine/render.h"

namespace engine {

Mat4 labelPlane(const TextLabel3D& label, const Camera& camera, float capHeight) {
    const Transform& t = label.transform();
    if (!label.facesCamera) return t.worldMatrix();
    const Transform& view = camera.transform();
    const Vec3 at = t.position();
    // Towards the camera; with the camera on the label, the view's own backward direction.
    // (The engine's axes are left-handed: right x up is forward, away from the viewer.)
    Vec3 toward = view.position() - at;
    toward = glm::dot(toward, toward) > 1e-12f ? glm::normalize(toward) : -view.forward();
    // Upright: the right direction is square to the view's up and to the line of sight.
    Vec3 right = glm::cross(toward, view.up());
    right = glm::dot(right, right) > 1e-12f ? glm::normalize(right) : view.right();
    const Vec3 up = glm::cross(right, toward);
    Vec3 scale = t.lossyScale();
    const Vec3 base = camera.worldToScreenPoint(at);
    if (label.minCapHeight > 0.0f && capHeight > 0.0f && base.z > 0.0f) {
        const Vec3 top = camera.worldToScreenPoint(at + up * (scale.y * capHeight));
        const float shown = glm::length(Vec2(top) - Vec2(base));
        if (shown > 0.0f && shown < label.minCapHeight) scale *= label.minCapHeight / shown;
    }
    Mat4 m(1.0f);
    m[0] = Vec4(right * scale.x, 0.0f);
    m[1] = Vec4(up * scale.y, 0.0f);
    m[2] = Vec4(-toward * scale.z, 0.0f);
    m[3] = Vec4(at, 1.0f);
    return m;
}

}  // namespace engine
