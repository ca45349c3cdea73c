/*
 * Works out every pose from the rest pose recorded before the first frame, never from the current
 * one, so switching the options in any order cannot build up an error. The setters store their
 * flag and leave moveAll to animate to the combined result; called before anything is recorded,
 * they move nothing and the first placement takes up the flag.
 */
#include "ar/scene_scale.h"

#include <cmath>

#include "ar/annotated_scene.h"
#include "ar/main_script.h"
#include "ar/stored_option.h"
#include "motion/auto_motion.h"

namespace ar {

namespace {

// The length of the target's up axis in the world: a raise of metres of the world is that many
// local units divided by it.
float upScaleOf(const engine::SceneObject& scene) {
    const engine::SceneObject* parent = scene.parent();
    if (!parent) return 1.0f;
    // The sign is dropped for a mirrored target, and a zero scale becomes 1 because poseFor
    // divides by the result.
    const float s = std::abs(parent->transform().lossyScale().y);
    return s > 0.0f ? s : 1.0f;
}

}  // namespace

// The offset grows with the size, so the scenes keep their layout about the target's origin. The
// raise is added after the factor and is therefore the same for large and normal scenes; with an
// up scale of 0.5 it takes twice raisedMetres in local units.
SceneScale::Pose SceneScale::poseFor(const Pose& rest, bool large, bool raised, float targetUpScale) {
    const float k = large ? largeFactor : 1.0f;
    Pose p{rest.position * k, rest.scale * k};
    if (raised) p.position.y += raisedMetres / (targetUpScale > 0.0f ? targetUpScale : 1.0f);
    return p;
}

void SceneScale::onCreated() {
    instance = this;
    large_ = storedOption(engine().settings(), largeKey, false);
    raised_ = storedOption(engine().settings(), raisedKey, false);
}

void SceneScale::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void SceneScale::beforeFirstFrame() {
    // The picker on this object first: the registered one may still be another scene's.
    const MainScript* picker = getComponent<MainScript>();
    if (!picker) picker = MainScript::instance.get();
    placed_.clear();
    if (!picker) return;
    for (const auto& ref : picker->scenes) {
        AnnotatedScene* scene = ref.get();
        if (!scene) continue;
        const engine::Transform& t = scene->transform();
        // The rest pose has to be taken before moveAll below changes the transform.
        placed_.push_back({scene, {t.localPosition(), t.localScale()}});
    }
    moveAll(0.0f);
}

void SceneScale::setLarge(bool on) {
    large_ = on;
    moveAll(changeSeconds);
}

void SceneScale::setRaised(bool on) {
    raised_ = on;
    moveAll(changeSeconds);
}

void SceneScale::moveAll(float seconds) {
    // Ends any move still running, which would otherwise compete with the new one; the new one
    // sets out from wherever the scene has got to.
    stopAllRoutines();
    for (const Placed& p : placed_) {
        AnnotatedScene* scene = p.scene.get();
        if (!scene) continue;
        engine::Transform& t = scene->transform();
        const Pose to = poseFor(p.rest, large_, raised_, upScaleOf(scene->object()));
        // Written directly, so the scenes are already in place when beforeFirstFrame returns.
        if (seconds <= 0.0f) {
            t.setLocalPosition(to.position);
            t.setLocalScale(to.scale);
            continue;
        }
        startRoutine(motion::AutoMotion::MoveTo(motion::TransformRef(t), to.position, seconds,
                                                motion::EaseType::CubeInOut, motion::ControllerRef{}));
        // Shares the move's length and easing, so size and offset change in step.
        startRoutine(motion::AutoMotion::ScaleTo(motion::TransformRef(t), to.scale, seconds,
                                                 motion::EaseType::CubeInOut, motion::ControllerRef{}));
    }
}

}  // namespace ar
