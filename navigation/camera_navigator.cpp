/*
 * Steers a camera by touch and wheel: a double-tap drag pans, a single-tap drag orbits currentObj,
 * two fingers zoom, and the wheel steps forwards or back. Navigator takes the input snapshot and
 * passes touches to handleTouches, where pan and orbit measure the pointer's travel from mousePos
 * and then move it on. beforeFirstFrame has to run first, because it sets the speed that scales
 * pans and pinches. The trigger callbacks keep isCollided, which blocks the forward half of a
 * pinch.
 */
#include "navigation/camera_navigator.h"

#include <glm/geometric.hpp>

#include "motion/auto_motion.h"
#include "platform/engine/input.h"
#include "platform/engine/ui_layer.h"

namespace navigation {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turns `t` about the world point `centre` around the world `axis`: its position swings round
// and its rotation turns with it, so it keeps facing the same way relative to the centre.
void rotateAround(engine::Transform& t, Vec3 centre, Vec3 axis, float degrees) {
    // The axis must not have zero length, since it is normalised here.
    const engine::Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // Turning the offset from the centre keeps the distance: (1, 0, 0) turned 90 degrees about y
    // around the origin lands on (0, 0, -1).
    t.setPosition(centre + turn * (t.position() - centre));
    // The turn goes on the left because its axis is a world axis; on the right it would act about
    // the object's own axes.
    t.setRotation(turn * t.rotation());
}

}  // namespace

void CameraNavigator::beforeFirstFrame() {
    direction = Vec3(0.0f);
    mousePos = Vec2(0.0f);
    // Dividing by the density makes the same finger travel in inches move the camera equally far:
    // twice the density reports twice the pixels at half the speed.
    speed = speedPerDensity / engine::screenDpi(engine());
}

void CameraNavigator::Navigator() {
    if (!naviagtionEnabled) return;
    const engine::InputSnapshot* input = engine::inputSnapshotOf(engine());
    if (input && input->touchCount() > 0 && input->touch(0).position.y > bottomStripPixels)
        handleTouches(*input);
    else
        zoomTouchEnded = true;

    const float wheel = input ? input->scrollWheel : 0.0f;
    // Only the sign of the wheel counts; each call moves one fixed step.
    if (wheel > 0.0f) moveAlongOwnAxes({0.0f, 0.0f, wheelStep});
    if (wheel < 0.0f) moveAlongOwnAxes({0.0f, 0.0f, -wheelStep});
}

void CameraNavigator::handleTouches(const engine::InputSnapshot& input) {
    const int fingers = input.touchCount();
    const engine::Touch& first = input.touch(0);
    const bool oneFinger = fingers == 1;
    if (oneFinger && first.phase == TouchPhase::began && first.tapCount == 2) pos = first.position;
    if (input.pointerPressed) mousePos = input.pointerPosition;

    if (oneFinger && first.phase == TouchPhase::moved && first.tapCount == 2) {
        // Pan: the content follows the finger.
        direction = Vec3(input.pointerPosition - mousePos, 0.0f);
        moveAlongOwnAxes({-direction.x * speed, -direction.y * speed, 0.0f});
        mousePos = input.pointerPosition;
    } else if (oneFinger && first.phase == TouchPhase::ended && first.tapCount == 2) {
        // `pos` changes meaning here, from where the double tap began to how far it travelled:
        // (100, 200) to (103, 204) gives (3, 4), a length of 5 to compare with the tolerance.
        pos = first.position - pos;
        if (glm::length(pos) < resetTolerancePixels) resetCameraPosition(camStartPos, camStartRot);
    } else if (oneFinger && first.phase == TouchPhase::moved && first.tapCount == 1 && zoomTouchEnded) {
        orbit(input.pointerPosition);
    } else if (fingers == 2 && first.phase == TouchPhase::moved && input.touch(1).phase == TouchPhase::moved) {
        pinch(first, input.touch(1));
    }
}

void CameraNavigator::orbit(Vec2 pointer) {
    const engine::Transform& pivot = currentObj.require().transform();
    direction = Vec3(pointer - mousePos, 0.0f);
    const Vec3 centre = pivot.position();
    rotateAround(transform(), centre, pivot.up(), direction.x * orbitDegreesPerPixel);
    // right() is read after the first turn, so the tilt uses the camera's new sideways axis.
    rotateAround(transform(), centre, transform().right(), direction.y * -orbitDegreesPerPixel);
    mousePos = pointer;
}

void CameraNavigator::pinch(const engine::Touch& first, const engine::Touch& second) {
    // Keeps a finger left down after a pinch from orbiting until Navigator sets this again.
    zoomTouchEnded = false;
    curDist = first.position - second.position;
    // Last positions are rebuilt from the deltas. Fingers now at x = 0 and 10 with deltas -1 and 2
    // were at 1 and 8, so the gap grew from 7 to 10 and touchDelta is 3.
    prevDist = (first.position - first.deltaPosition) - (second.position - second.deltaPosition);
    touchDelta = glm::length(curDist) - glm::length(prevDist);
    // Spreading moves forwards, which the trigger volumes refuse; closing always moves back.
    if ((touchDelta > 0.0f && !isCollided) || touchDelta < 0.0f) moveAlongOwnAxes({0.0f, 0.0f, speed * touchDelta});
}

void CameraNavigator::moveAlongOwnAxes(Vec3 offset) {
    engine::Transform& t = transform();
    // The rotation turns the offset from the camera's axes into world axes.
    t.setPosition(t.position() + t.rotation() * offset);
}

void CameraNavigator::resetCameraPosition(Vec3 camPosition, engine::Quat camRotation) {
    transform().setLocalPosition(camPosition);
    transform().setLocalRotation(camRotation);
}

void CameraNavigator::resetCameraPosWithAnim(Vec3 camPosition, engine::Quat camRotation) {
    // Two routines with the same duration and curve, so position and rotation ease together.
    startRoutine(motion::AutoMotion::MoveTo(transform(), camPosition, animatedResetSeconds, motion::EaseType::CubeOut,
                                            nullptr));
    startRoutine(motion::AutoMotion::RotateTo(transform(), camRotation, animatedResetSeconds,
                                              motion::EaseType::CubeOut, nullptr));
}

void CameraNavigator::onTriggerEntered(engine::Collider&) {
    isCollided = true;
    engine().log().write("entered");
}

void CameraNavigator::onTriggerLeft(engine::Collider&) {
    isCollided = false;
    engine().log().write("exit");
}

}  // namespace navigation
