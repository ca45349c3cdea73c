#include "ar/scene_annotation.h"

#include <algorithm>

#include "ar/annotated_scene.h"
#include "motion/auto_motion.h"
#include "platform/engine/render.h"

namespace ar {

using motion::AutoMotion;
using motion::EaseType;

namespace {
motion::ControllerRef controllerOf(const engine::Ref<AnnotatedScene>& scene) {
    const AnnotatedScene* s = scene.get();
    return s ? s->animController : motion::ControllerRef{};
}
}  // namespace

void SceneAnnotation::beforeFirstFrame() { Initialize(); }

void SceneAnnotation::Initialize() {
    parentScene = object().componentInParent<AnnotatedScene>();
    const engine::Ref<engine::SpriteRenderer> sprite(getComponent<engine::SpriteRenderer>());
    startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, 0.0f, EaseType::CubeOut, controllerOf(parentScene)));
    targetPos = transform().localPosition();
    startPos = targetPos;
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
        if (!self->parentScene.require().pauseFlag) counter = std::min(counter + now.delta, self->audioKeyFrame);
        now = co_await engine::nextFrame();
    }
    SceneAnnotation& a = self.require();
    a.transform().setLocalPosition(a.startPos);
    const motion::ControllerRef controller = controllerOf(a.parentScene);
    const engine::Ref<engine::SpriteRenderer> sprite(a.getComponent<engine::SpriteRenderer>());
    a.startRoutine(AutoMotion::TransparencyTo(sprite, 1.0f, a.animationDuration, EaseType::CubeOut, controller));
    a.startRoutine(AutoMotion::MoveTo(motion::TransformRef(a.transform()), a.targetPos, a.animationDuration,
                                      EaseType::CubeOut, controller));
}

void SceneAnnotation::hideAnnotation() {
    const engine::Ref<engine::SpriteRenderer> sprite(getComponent<engine::SpriteRenderer>());
    startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, hideSeconds, EaseType::CubeOut, controllerOf(parentScene)));
}

}  // namespace ar
