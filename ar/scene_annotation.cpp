/*
 * Turns the narration's key time into tweens run by AutoMotion. Initialize must come first, since
 * it finds the scene and fixes both ends of the slide that showAnnotation later plays. Every
 * change of opacity goes through fadeTo, which keeps sprite and label together.
 */
#include "ar/scene_annotation.h"

#include <algorithm>

#include "ar/annotated_scene.h"
#include "motion/auto_motion.h"
#include "platform/engine/render.h"
#include "platform/text.h"

namespace ar {

using motion::AutoMotion;
using motion::EaseType;

namespace {
// Gives an empty reference when no scene is held, so callers need no test of their own.
motion::ControllerRef controllerOf(const engine::Ref<AnnotatedScene>& scene) {
    const AnnotatedScene* s = scene.get();
    return s ? s->animController : motion::ControllerRef{};
}
}  // namespace

void SceneAnnotation::fadeTo(float alpha, float duration) {
    const motion::ControllerRef controller = controllerOf(parentScene);
    const engine::Ref<engine::SpriteRenderer> sprite(getComponent<engine::SpriteRenderer>());
    startRoutine(AutoMotion::TransparencyTo(sprite, alpha, duration, EaseType::CubeOut, controller));
    // The same motion on the label, started with it: from the same alpha, on the same frames,
    // so the text is always as opaque as its sprite.
    if (auto* label = getComponent<engine::TextLabel3D>())
        startRoutine(AutoMotion::TransparencyTo(engine::Ref<engine::TextLabel3D>(label), alpha, duration,
                                                EaseType::CubeOut, controller));
}

void SceneAnnotation::beforeFirstFrame() { Initialize(); }

void SceneAnnotation::Initialize() {
    parentScene = object().componentInParent<AnnotatedScene>();
    if (auto* label = getComponent<engine::TextLabel3D>()) {
        // Provides the equal starting alpha that fadeTo's paired motions depend on.
        if (const auto* sprite = getComponent<engine::SpriteRenderer>()) label->color.a = sprite->color.a;
    }
    fadeTo(0.0f, 0.0f);
    // Must be read before the object is moved below: a second run would take the displaced start
    // for the target.
    targetPos = transform().localPosition();
    startPos = targetPos;
    // With audioSync and a duration of 2, d is 0.2, and `up` starts at z - 0.2 to slide towards
    // +z.
    const float d = slideDistance(animationDuration, audioSync);
    switch (animationDirection) {
        case AnimationDirection::up: startPos.z -= d; break;
        case AnimationDirection::down: startPos.z += d; break;
        case AnimationDirection::left: startPos.x += d; break;
        case AnimationDirection::right: startPos.x -= d; break;
    }
    transform().setLocalPosition(startPos);
}

engine::Routine SceneAnnotation::showAnnotation() {
    const engine::Ref<SceneAnnotation> self(this);
    float counter = 0.0f;
    engine::FrameTime now = co_await engine::frameTime();
    while (counter < self->audioKeyFrame) {
        // Clamped to the key time: at 0.98 of 1.0, a frame of 0.03 gives exactly 1.0 and ends the
        // loop. A key time of zero skips the loop.
        if (!self->parentScene.require().pauseFlag) counter = std::min(counter + now.delta, self->audioKeyFrame);
        now = co_await engine::nextFrame();
    }
    SceneAnnotation& a = self.require();
    // Put back to the start each time, because an earlier showing leaves the object at targetPos
    // and hiding does not move it.
    a.transform().setLocalPosition(a.startPos);
    a.fadeTo(1.0f, a.animationDuration);
    a.startRoutine(AutoMotion::MoveTo(motion::TransformRef(a.transform()), a.targetPos, a.animationDuration,
                                      EaseType::CubeOut, controllerOf(a.parentScene)));
}

void SceneAnnotation::hideAnnotation() { fadeTo(0.0f, hideSeconds); }

}  // namespace ar
