// MainScript: the single scene picker of a language scene. Each frame it takes a tap (the
// primary pointer released, the intro and the side menu closed), casts a ray from the camera
// tagged "MainCamera" through the tap, and opens the annotated scene that was hit: the scene
// open before closes at once, every other border fades to 0.2 while the new scene's own
// border fades to 0.
//
// Order of things: before the first frame `currentScene` is cleared and `instance` set. The
// open routine of a scene runs on the picker, so stopping the picker's routines ends it.
// currentScene keeps pointing at a scene that closed itself until the next tap clears it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine.h"
#include "platform/engine/physics.h"
#include "shell/content_links.h"

namespace ar {

class AnnotatedScene;

class MainScript final : public engine::Component, public shell::ScenePickerLink {
public:
    static constexpr float dimmedBorderAlpha = 0.2f;

    static inline engine::Ref<MainScript> instance;

    // --- set in the scene, never changed at run time ---
    std::vector<engine::Ref<AnnotatedScene>> scenes;

    // --- run-time state ---
    engine::Ref<AnnotatedScene> currentScene;
    engine::Ref<engine::SceneObject> selectedObj;
    engine::Vec2 mousePos{0.0f};
    engine::Ray ray{};
    engine::RaycastHit hit{};

    // Sets the current scene's pause flag; nothing without a current scene.
    void pause(bool state);
    // Fades the border of every scene but the current one to `target`.
    void FadeScenesBorders(float target);
    // Opens `found` as a tap on it does: a current scene that has closed is dropped, the open
    // scene (unless it is `found`, which then stays as it is) closes at once, `found` becomes
    // the current scene, its open routine starts on the picker and the other borders dim.
    void openScene(AnnotatedScene& found);
    // A control over the view that took this frame's release (a page bar entry) says so here;
    // the picker then leaves that release alone, so one tap never acts twice.
    void takeRelease();

    std::vector<shell::PickedSceneLink*> linkedScenes() override;
    shell::PickedSceneLink* linkedCurrentScene() override;

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void everyFrame() override;

private:
    void handleTap();

    // The frame whose release a control took; 0: none yet.
    std::uint64_t releaseTakenIn_ = 0;
};

}  // namespace ar
