/*
 * Turns one frame's key bits and mouse drag into simulated tracking statuses and a camera
 * rotation; the toggles run even without a camera.
 */
#include "app/desktop_controls.h"

#include <string>

#include "shell/app_settings.h"

namespace app {

void DesktopControls::apply(engine::Engine& engine, std::uint32_t numberKeys, engine::Vec2 drag) {
    for (int i = 0; i < targetKeys; ++i) {
        if (!(numberKeys & (1u << i))) continue;
        const std::string name = "target-" + std::to_string(i + 1);
        // Read from the source each time, so a status set elsewhere toggles correctly too.
        const bool found = engine::countsAsFound(tracking_.status(name));
        tracking_.setStatus(name, found ? engine::TrackingStatus::noPose : engine::TrackingStatus::tracked);
        engine.log().write("Desktop: " + name + (found ? " lost" : " found"));
    }
    engine::SceneObject* camera = shell::AppSettings::ARCamera.get();
    if (!camera || (drag.x == 0.0f && drag.y == 0.0f)) return;
    engine::Transform& t = camera->transform();
    const engine::Quat yaw = glm::angleAxis(glm::radians(drag.x * degreesPerPixel), engine::Vec3(0, 1, 0));
    const engine::Quat pitch = glm::angleAxis(glm::radians(-drag.y * degreesPerPixel), engine::Vec3(1, 0, 0));
    // Left-multiplied yaw turns about the world's axis, right-multiplied pitch about the camera's
    // own; normalizing stops rounding error building up.
    t.setRotation(glm::normalize(yaw * t.rotation() * pitch));
}

}  // namespace app
