// ViewCentreRest: when scenes open by themselves. Play scenes by themselves (AutoPlay) and the
// guided tour (GuidedTour) share this one timing; each says through a SceneChoice which scene
// comes next, and every scene it names opens as a tap on it does (MainScript::openScene).
//
// Blocked: a scene is open, the side menu is open or the intro is open. Found: a page whose
// handler's status counts as found (the book without the camera counts every page found).
//
// Every frame (step), in this order:
//   1. under the view centre: a thin sphere cast along the centre's forward direction (the
//      cursor's cast), the scene and the page of the collider it hits (underViewCentre).
//   2. next: a scene that closed itself (it closed while it stayed the picker's current scene
//      and its page is found; a tap on another scene changes the current scene, a lost page is
//      not found) asks afterClose for the scene to follow it; that one opens nextSeconds later
//      if then nothing blocks, its page is found and the view centre is on that page (on any
//      of its colliders, the page picture's or a scene's).
//   3. rest: afterRest names the scene that a rest on what lies under the centre opens (none:
//      no rest). It opens once the same scene has been named for restSeconds with nothing
//      blocking and its page found; a frame that names another scene, is blocked or has the
//      page not found starts the rest again. A rest during which its scene was open is spent:
//      what the centre rests on has to change before that scene opens by a rest again, so a
//      scene that closed itself under a resting view does not play over and over.
// forget() drops a pending next scene and the rest at once; a scene already open plays on.
// Nothing is allocated.
#pragma once

#include "platform/engine.h"

namespace ar {

class AnnotatedScene;
class CustomTrackableEventHandler;
class MainScript;

struct UnderViewCentre {
    AnnotatedScene* scene = nullptr;
    CustomTrackableEventHandler* page = nullptr;
};

// What the view centre at `centre` (its position, looking along its forward) lies on.
[[nodiscard]] UnderViewCentre underViewCentre(engine::Engine& engine, const engine::Transform& centre);

class SceneChoice {
public:
    // The scene a rest of the view centre on `under` opens; nullptr: none.
    virtual AnnotatedScene* afterRest(const UnderViewCentre& under) = 0;
    // The scene to open after `closed`, on `page`, closed itself; nullptr: none.
    virtual AnnotatedScene* afterClose(const AnnotatedScene& closed, const CustomTrackableEventHandler& page) = 0;

protected:
    ~SceneChoice() = default;
};

class ViewCentreRest {
public:
    static constexpr float restSeconds = 1.5f;
    static constexpr float nextSeconds = 1.0f;

    // One frame of `delta` seconds, with `under` what the view centre lies on.
    void step(MainScript& picker, const UnderViewCentre& under, float delta, SceneChoice& choice);
    void forget();

private:
    // The scene the rest would open, for how long it has been named, and whether it was open.
    engine::Ref<AnnotatedScene> resting_;
    float restFor_ = 0.0f;
    bool restSpent_ = false;
    // The scene that was open in the last frame, to see it close itself.
    engine::Ref<AnnotatedScene> wasOpen_;
    // The scene to open next, on which page, and how long until then.
    engine::Ref<AnnotatedScene> next_;
    engine::Ref<CustomTrackableEventHandler> nextPage_;
    float nextIn_ = 0.0f;
};

}  // namespace ar
