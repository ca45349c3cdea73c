// AutoPlay: the "play scenes by themselves" option. It lies on the view-centre object, beside
// the view-centre watcher, and casts the same thin sphere along the view's forward direction.
//
// While the option is on:
//   rest: when the view centre has rested for restSeconds on a scene of a found page, no scene
//     is open, and the side menu and the intro are closed, that scene opens as a tap on it
//     does (MainScript::openScene). The rest counts from the frame the centre came onto the
//     scene; frames with the menu or the intro open, or with its page not found, start it
//     again. A rest during which that scene was open is spent: the centre has to leave the
//     scene and come back before it opens the scene again, so a scene that has closed itself
//     under a resting view does not play over and over.
//   next: when a scene closes itself (it closed while it stayed the picker's current scene,
//     its page found and the picker enabled: a tap on another scene changes the current
//     scene, a lost page is not found, a restart disables the picker), the next scene of the
//     same page in scene order that is not visited (after it, then from the page's first)
//     opens nextSeconds later, if then no scene is open, the menu and the intro are closed,
//     and the view centre is on that page (on any of its colliders, the page picture's or a
//     scene's). With every scene of the page visited nothing opens.
// A tap still opens any scene at once; a scene opened here is held by the view centre as any
// other. Turning the option off (setOn) drops a pending next scene and the rest at once; a
// scene already open plays on.
//
// Order of things: creation reads the option from the settings store ("setting_AutoPlay",
// "True" or "False" in any letter case; absent or unreadable: off). Every frame (a per-frame
// hook, after the picker's tap of that frame when the picker was created first) the cast and
// the two rules above run; nothing is allocated.
#pragma once

#include "platform/engine.h"

namespace ar {

class AnnotatedScene;
class CustomTrackableEventHandler;

class AutoPlay final : public engine::Component {
public:
    static constexpr const char* optionKey = "setting_AutoPlay";
    static constexpr const char* optionType = "AutoPlay";
    static constexpr float restSeconds = 1.5f;
    static constexpr float nextSeconds = 1.0f;

    static inline engine::Ref<AutoPlay> instance;

    void setOn(bool on);
    [[nodiscard]] bool on() const { return on_; }

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    void forget();

    bool on_ = false;
    // The rest: the scene under the centre, for how long, and whether it was open meanwhile.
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
