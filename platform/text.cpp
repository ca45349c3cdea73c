#include "platform/text.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace engine {

namespace {
// The shorter side of a view that holds a label's whole floor; a smaller view lowers the floor in
// proportion, as the interface scales down with the screen.
constexpr float floorReferencePixels = 720.0f;
}  // namespace

float labelCapFloor(const TextLabel3D& label, const Camera& camera) {
    const AppFacts& facts = camera.engine().facts();
    const float shorter = std::min(camera.viewportRect.width * static_cast<float>(facts.screenWidth),
                                   camera.viewportRect.height * static_cast<float>(facts.screenHeight));
    return label.minCapHeight * std::clamp(shorter / floorReferencePixels, 0.0f, 1.0f);
}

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
    const float floor = labelCapFloor(label, camera);
    if (floor > 0.0f && capHeight > 0.0f && base.z > 0.0f) {
        const Vec3 top = camera.worldToScreenPoint(at + up * (scale.y * capHeight));
        const float shown = glm::length(Vec2(top) - Vec2(base));
        if (shown > 0.0f && shown < floor) scale *= floor / shown;
    }
    Mat4 m(1.0f);
    m[0] = Vec4(right * scale.x, 0.0f);
    m[1] = Vec4(up * scale.y, 0.0f);
    m[2] = Vec4(-toward * scale.z, 0.0f);
    m[3] = Vec4(at, 1.0f);
    return m;
}

}  // namespace engine
