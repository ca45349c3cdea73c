/*
 * Plays one scene from opening to close as a coroutine and recolours and fades its border on the
 * way. The routine waits on the audio source and on pauseFlag, which the per-frame update copies
 * from the tracking handler's controller. Border fades and annotation entrances run as routines of
 * this component, so stopping its routines cancels them all at once. Closing is reached from the
 * end of the routine or by a direct call, and works in either case.
 */
#include "ar/annotated_scene.h"

#include <algorithm>

#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/scene_annotation.h"
#include "motion/auto_motion.h"
#include "platform/engine/render.h"

namespace ar {

using motion::AutoMotion;
using motion::EaseType;

// The list is emptied before it is filled, so a repeated call does not enter an annotation twice.
// Without a handler above, animController keeps its value.
void AnnotatedScene::beforeFirstFrame() {
    if (auto* handler = object().componentInParent<CustomTrackableEventHandler>())
        animController = &handler->animController();
    annotations.clear();
    for (SceneAnnotation* a : object().componentsInChildren<SceneAnnotation>()) annotations.emplace_back(a);
    audioSource = getComponent<engine::AudioSource>();
    pauseFlag = false;
    isOpened = false;
}

void AnnotatedScene::everyFrame() {
    // Without a controller the scene counts as running. pauseFlag is rewritten here every frame,
    // so a value set elsewhere lasts only until the next update.
    const motion::AnimationController* controller = animController.get();
    engine::AudioSource* source = audioSource.get();
    if (controller && controller->pause) {
        if (source) source->pause();
        pauseFlag = true;
    } else {
        if (source) source->unPause();
        pauseFlag = false;
    }
}

engine::Routine AnnotatedScene::OpenScene() {
    const engine::Ref<AnnotatedScene> self(this);
    // This stops the scene's own routines, such as a border fade still under way, and must come
    // before FadeBorder starts new ones. The open routine survives it because it is started on the
    // picker; started on this component, it would be among those stopped.
    self->stopAllRoutines();
    self->isOpened = true;
    self->FadeBorder(0.0f);
    co_await engine::waitSeconds(narrationDelaySeconds);
    engine::AudioSource& source = self->audioSource.require();
    source.setClip(self->sound);
    source.play();
    for (const auto& annotation : self->annotations)
        if (SceneAnnotation* a = annotation.get()) self->startRoutine(a->showAnnotation());
    while (self->audioSource.require().isPlaying() || self->pauseFlag) co_await engine::nextFrame();
    float counter = 0.0f;
    engine::FrameTime now = co_await engine::frameTime();
    while (counter < closeAfterNarrationSeconds) {
        // Paused frames add nothing: a pause of 2 s during this wait puts the close 5 s after the
        // narration instead of 3. The sum is capped at the limit, which ends the loop.
        if (!self->pauseFlag) counter = std::min(counter + now.delta, closeAfterNarrationSeconds);
        now = co_await engine::nextFrame();
    }
    self->closeScene();
}

void AnnotatedScene::closeScene() {
    // Comes first, so that no running fade or entrance goes on changing what the steps below set.
    stopAllRoutines();
    setVisited(true);
    isOpened = false;
    if (engine::AudioSource* source = audioSource.get()) source->stop();
    MainScript* picker = MainScript::instance.get();
    // Only the picker's current scene brings the borders back; closing another one leaves them as
    // they are.
    if (picker && picker->currentScene.get() == this) {
        FadeBorder(1.0f);
        picker->FadeScenesBorders(1.0f);
    }
    for (const auto& annotation : annotations) {
        if (SceneAnnotation* a = annotation.get()) {
            // An annotation's own routines are separate from this scene's and are stopped here,
            // before it is told to hide.
            a->stopAllRoutines();
            a->hideAnnotation();
        }
    }
    pauseFlag = false;
}

void AnnotatedScene::stopAudio() {
    if (engine::AudioSource* source = audioSource.get()) source->stop();
}

// Visits the mesh and text renderers first and the sprites after them, so fn must accept both
// pointer types. SceneBorder has to be set.
template <class Fn>
void AnnotatedScene::forEachBorderRenderer(Fn&& fn) {
    engine::SceneObject& border = SceneBorder.require();
    for (engine::Renderer* r : border.componentsInChildren<engine::Renderer>()) fn(r);
    for (engine::SpriteRenderer* s : border.componentsInChildren<engine::SpriteRenderer>()) fn(s);
}

void AnnotatedScene::FadeBorder(float target) {
    // One routine is started per renderer, and fades already running are not stopped here;
    // OpenScene and closeScene stop them beforehand. Sprites are faded through the renderer
    // itself, the others through their transform.
    const motion::ControllerRef controller = animController;
    forEachBorderRenderer([&](auto* renderer) {
        using R = std::remove_pointer_t<decltype(renderer)>;
        if constexpr (std::is_same_v<R, engine::SpriteRenderer>)
            startRoutine(AutoMotion::TransparencyTo(engine::Ref<engine::SpriteRenderer>(renderer), target,
                                                    borderFadeSeconds, EaseType::CubeInOut, controller));
        else
            startRoutine(AutoMotion::TransparencyTo(motion::TransformRef(renderer->transform()), target,
                                                    borderFadeSeconds, EaseType::CubeInOut, controller));
    });
}

// Changes the hue without changing how visible the border is. If it is closed while faded to 0,
// the visited colour goes in with alpha 0 and the fade that follows brings it up.
void AnnotatedScene::setVisited(bool state) {
    visited = state;
    const engine::Color base = state ? visitedColor : notVisitedColor;
    bool first = true;
    float alpha = 1.0f;
    // The alpha of the first renderer's colour is kept for all of them.
    forEachBorderRenderer([&](auto* renderer) {
        using R = std::remove_pointer_t<decltype(renderer)>;
        if (first) {
            if constexpr (std::is_same_v<R, engine::SpriteRenderer>) alpha = renderer->color.a;
            else alpha = renderer->material().color.a;
            first = false;
        }
        const engine::Color c{base.r, base.g, base.b, alpha};
        if constexpr (std::is_same_v<R, engine::SpriteRenderer>) {
            renderer->color = c;
        } else {
            for (engine::Material& m : renderer->materials()) m.color = c;
        }
    });
}

}  // namespace ar
