#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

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
    Vec2 axis{0.0f};      // where the view axis meets the viewport, -1..1 across it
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
    if (!orthographic && lens && lens->width > 0 && lens->height > 0 && lens->fx > 0.0f && lens->fy > 0.0f) {
        // A point at (x, y) per unit of depth lands on the picture's pixel (cx + fx x, cy - fy y)
        // (whose centre is half a pixel in from that pixel's corner), and there where the fill
        // puts the picture; the picture's y runs down, the viewport's up.
        const Vec2 picture(static_cast<float>(lens->width), static_cast<float>(lens->height));
        const PictureFill fill = fillViewport(picture, v.viewportSize);
        v.halfExtent = v.viewportSize / (2.0f * fill.scale * Vec2(lens->fx, lens->fy));
        const Vec2 centre = fill.toViewport(Vec2(lens->cx, lens->cy) + 0.5f);
        v.axis = Vec2(2.0f * centre.x / v.viewportSize.x - 1.0f, 1.0f - 2.0f * centre.y / v.viewportSize.y);
        return v;
    }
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
    const Vec2 offset = (ndc - v.axis) * v.halfExtent;
    if (orthographic) return {v.position + v.right * offset.x + v.up * offset.y, v.forward};
    return {v.position, glm::normalize(v.right * offset.x + v.up * offset.y + v.forward)};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const View v = view();
    const Vec3 relative = world - v.position;
    const float depth = glm::dot(relative, v.forward);
    Vec2 offset(glm::dot(relative, v.right), glm::dot(relative, v.up));
    if (!orthographic) offset /= depth;
    const Vec2 ndc = offset / v.halfExtent + v.axis;
    const Vec2 pixel = v.viewportOrigin + (ndc + 1.0f) * 0.5f * v.viewportSize;
    return {pixel, depth};
}

Mat4 Camera::projectionMatrix() const {
    const View v = view();
    const Vec2 h = v.halfExtent;
    if (orthographic) return glm::ortho(-h.x, h.x, -h.y, h.y, nearClip, farClip);
    Mat4 p(0.0f);
    p[0][0] = 1.0f / h.x;
    p[1][1] = 1.0f / h.y;
    // A point at depth d (z = -d) lands at x / (h.x d) + axis.x.
    p[2][0] = -v.axis.x;
    p[2][1] = -v.axis.y;
    p[2][2] = -(farClip + nearClip) / (farClip - nearClip);
    p[2][3] = -1.0f;
    p[3][2] = -2.0f * farClip * nearClip / (farClip - nearClip);
    return p;
}

void Camera::onEnabled() { engine().cameras().join(*this); }
void Camera::onDisabled() { engine().cameras().leave(*this); }

Camera* findCameraWithTag(const Engine& engine, std::string_view tag) {
    for (Camera* camera : engine.cameras().members())
        if (camera->object().tag() == tag) return camera;
    return nullptr;
}

}  // namespace engine
