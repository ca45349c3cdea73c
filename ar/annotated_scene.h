// AnnotatedScene: one 3D set piece under a target, with a border, a narration clip and the
// annotations that come in on cue. The scene picker opens it; it plays its narration, starts
// its annotations, and closes itself 3 seconds after the narration has ended, its border then
// taking the visited colour.
//
// Order of things:
//   before the first frame: the controller of the nearest tracking handler above is taken (none:
//     the scene is never paused), the active annotations of the subtree are collected, the
//     audio source of its own object is taken; pauseFlag and isOpened are cleared.
//   every frame: the audio source is paused while the controller's pause flag is set (pauseFlag
//     mirrors it) and resumed otherwise.
//   OpenScene (run on the picker): its own routines stop, isOpened, the border fades to 0; 0.5 s
//     later the narration plays and every annotation's entrance starts (on this scene); then it
//     waits while the narration plays or the scene is paused, then 3 s of unpaused time, and
//     closes.
//   closeScene: its routines stop, visited colour, isOpened false, narration stopped; the
//     current scene fades every border back to 1; every annotation fades out.
//
// "Renderers" are mesh and text renderers and sprite renderers on objects active in the
// hierarchy, enabled or not: a border hidden by a lost target still takes its colour.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "package/cue_list.h"
#include "motion/animation_controller.h"
#include "platform/engine.h"
#include "platform/engine/audio.h"
#include "platform/engine/color.h"
#include "shell/content_links.h"

namespace ar {

class SceneAnnotation;

class AnnotatedScene final : public engine::Component, public shell::PickedSceneLink {
public:
    static constexpr float borderFadeSeconds = 1.5f;
    static constexpr float narrationDelaySeconds = 0.5f;
    static constexpr float closeAfterNarrationSeconds = 3.0f;
    static constexpr engine::Color visitedColor{48.0f / 255.0f, 126.0f / 255.0f, 107.0f / 255.0f, 1.0f};
    static constexpr engine::Color notVisitedColor{2.0f / 255.0f, 126.0f / 255.0f, 177.0f / 255.0f, 1.0f};

    // --- set in the scene ---
    engine::AudioClipRef sound;
    // The narration's cue list, read with the clip; none for a clip without one.
    std::shared_ptr<const package::CueList> captions;
    engine::Ref<engine::SceneObject> SceneBorder;
    // The scene's title in the scene's language, as the page bar lists it.
    std::string title;

    // --- worked out before the first frame ---
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<motion::AnimationController> animController;
    bool pauseFlag = false;
    bool isOpened = false;
    // Whether the border shows the visited colour: set by every setVisited.
    bool visited = false;
    std::vector<engine::Ref<SceneAnnotation>> annotations;

    // The open routine; the picker starts it on itself.
    engine::Routine OpenScene();
    void closeScene() override;
    void FadeBorder(float target);
    void setVisited(bool state);

    // The scene picker's view of this scene.
    engine::Component& sceneComponent() override { return *this; }
    void stopAudio() override;

protected:
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    // The renderers of the border, as described above.
    template <class Fn>
    void forEachBorderRenderer(Fn&& fn);
};

}  // namespace ar
