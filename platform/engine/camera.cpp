#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/render.h"

namespace engine {

// The camera's pose and the viewport in pixels, as one frame sees them.
struct Camera::View {
    Vec3 position;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    Vec2 viewportOrigin;  // pixels
    Vec2 viewportSize;    // pixels
    Vec2 halfExtent;      // orthographic: half the view in scene units; perspective: tan of half the angles
};

Camera::View Camera::view() const {
    const Transform& t = transform();
    const AppFacts& facts = engine().facts();
    const Vec2 screen(static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
    View v;
    v.position = t.position();
    v.right = t.right();
    v.up = t.up();
    v.forward = t.forward();
    v.viewportOrigin = Vec2(viewportRect.x, viewportRect.y) * screen;
    v.viewportSize = Vec2(viewportRect.width, viewportRect.height) * screen;
    const float aspect = v.viewportSize.x / v.viewportSize.y;
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    v.halfExtent = Vec2(halfHeight * aspect, halfHeight);
    return v;
}

const std::string& Camera::tag() const { return object().tag(); }

Ray Camera::screenPointToRay(Vec2 pixel) const {
    const View v = view();
    // -1..1 across the viewport.
    const Vec2 ndc = (pixel - v.viewportOrigin) / v.viewportSize * 2.0f - 1.0f;
    const Vec2 offset = ndc * v.halfExtent;
    if (orthographic) return {v.position + v.right * offset.x + v.up * offset.y, v.forward};
    return {v.position, glm::normalize(v.right * offset.x + v.up * offset.y + v.forward)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const View v = view();
    const Vec3 relative = world - v.position;
    const float depth = glm::dot(relative, v.forward);
    Vec2 offset(glm::dot(relative, v.right), glm::dot(relative, v.up));
    if (!orthographic) offset /= depth;
    const Vec2 ndc = offset / v.halfExtent;
    const Vec2 pixel = v.viewportOrigin + (ndc + 1.0f) * 0.5f * v.viewportSize;
    return {pixel, depth};
}

void Camera::onEnabled() { engine().cameras().join(*this); }
void Camera::onDisabled() { engine().cameras().leave(*this); }

Camera* findCameraWithTag(const Engine& engine, std::string_view tag) {
    for (Camera* camera : engine.cameras().members())
        if (camera->object().tag() == tag) return camera;
    return nullptr;
}

}  // namespace engine
