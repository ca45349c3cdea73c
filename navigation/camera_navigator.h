// CameraNavigator: on a camera object, lets the user look at the content freely while its
// master switch naviagtionEnabled is on. One finger orbits the camera around the pivot
// currentObj, a double tap followed by a drag pans it, a quick double tap puts it back to its
// start pose, two fingers pinch it forwards and backwards, and the mouse wheel moves it in
// fixed steps. It moves its own transform only; every move is along the camera's own axes.
//
// Order of things:
//   before the first frame: speed = 3 / screen density (engine::screenDpi, which falls back
//     to 160 dpi when the host reports none); direction and mousePos are zeroed.
//   every frame: Navigator(). Touches and the primary pointer are read from the frame's input
//     snapshot (pixels, origin bottom-left); without an input module no finger touches.
//   at a fixed-rate step: the camera's collider entering a trigger volume sets isCollided and
//     logs "entered"; leaving any trigger clears it and logs "exit".
//
// Frames whose first finger lies in the bottom 160-pixel strip are ignored as if no finger
// touched. zoomTouchEnded is a latch: a pinch clears it and only a frame without a finger sets
// it again, so a finger left down after a pinch does not orbit until every finger was lifted.
//
// The pivot must be set whenever navigation is enabled: an orbit without it fails (one log
// line from the frame loop) and nothing moves in that frame.
#pragma once

#include "platform/engine.h"
#include "platform/engine/input_snapshot.h"

namespace navigation {

class CameraNavigator final : public engine::Component {
public:
    static constexpr float bottomStripPixels = 160.0f;
    static constexpr float resetTolerancePixels = 10.0f;
    static constexpr float orbitDegreesPerPixel = 0.25f;
    // speed = speedPerDensity / dots per inch, in scene units per pixel.
    static constexpr float speedPerDensity = 3.0f;
    static constexpr float wheelStep = 0.2f;
    static constexpr float animatedResetSeconds = 1.0f;

    // --- set in the scene ---
    bool naviagtionEnabled = false;
    engine::Ref<engine::SceneObject> currentObj;
    engine::Vec3 camStartPos{0.0f};
    engine::Quat camStartRot{1.0f, 0.0f, 0.0f, 0.0f};

    // --- working state ---
    float speed = 0.0f;
    engine::Vec2 mousePos{0.0f};
    engine::Vec3 direction{0.0f};
    engine::Vec2 pos{0.0f};
    engine::Vec2 curDist{0.0f};
    engine::Vec2 prevDist{0.0f};
    float touchDelta = 0.0f;
    bool zoomTouchEnded = true;
    bool isCollided = false;

    // Sets the local position and rotation at once; a running animated reset goes on writing.
    void resetCameraPosition(engine::Vec3 camPosition, engine::Quat camRotation);
    // Starts on this component a MoveTo and a RotateTo of its own transform, each over 1 s with
    // CubeOut and no controller; both take their first step at the end of the current frame.
    void resetCameraPosWithAnim(engine::Vec3 camPosition, engine::Quat camRotation);
    // The per-frame handler.
    void Navigator();

protected:
    void beforeFirstFrame() override;
    void everyFrame() override { Navigator(); }
    void onTriggerEntered(engine::Collider& other) override;
    void onTriggerLeft(engine::Collider& other) override;

private:
    void handleTouches(const engine::InputSnapshot& input);
    void orbit(engine::Vec2 pointer);
    void pinch(const engine::Touch& first, const engine::Touch& second);
    // Moves the camera by `offset` along its own axes.
    void moveAlongOwnAxes(engine::Vec3 offset);
};

}  // namespace navigation
