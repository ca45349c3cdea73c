// UIHandler: the single owner of a language scene's fixed interface: the instruction panel that
// asks the user to point the camera at a target, the intro (a narrated 3D paragraph seen
// through a camera of its own, with its UI panel), the side menu's and home screen's layers,
// and the audio option that sets the narration volume of every annotated scene.
//
// Order of things:
//   creation: `instance` is set, IntroOPened cleared, and the handler registers with the shell
//     (interface handler and option menu).
//   before the first frame: NoIntro sets the interface up without the intro: intro panel
//     hidden, the AR camera tagged "MainCamera" and the intro camera "Untagged", menu and home
//     layers shown, the frame rate fixed, the instruction panel faded in when no target is in
//     view, the intro camera disabled; at the end of that frame the audio option is applied.
//   repeatIntro: CloseIntro(false), 1 s later openIntro(0): the intro camera becomes the main
//     one, the paragraph is built and shown with its narration, the panel's first child shows;
//     once the last keyframe has passed the second child replaces it. A repeat first ends the
//     repeat and the opening that an earlier one started, so the intro plays once however
//     often it is asked for: otherwise an earlier opening would build the plates that the later
//     close destroys one second on, under the intro that is playing.
//   skipIntro: every routine of the handler stops (a running openIntro ends), CloseIntro(true):
//     the paragraph hides and is destroyed 1 s later, the intro camera is disabled 1 s later.
// Every routine runs on the handler, so skipIntro also ends a running instruction fade.
//
// The audio option is the settings key "setting_Audio", "True" or "False" in any letter case;
// absent (or unreadable) it counts as on. It reaches only the annotated scenes' narration: the
// intro's paragraph sets its own volume to 1 when it is built.
#pragma once

#include "paragraph/pragraph3d.h"
#include "platform/engine.h"
#include "shell/content_links.h"

namespace ar {

class UIHandler final : public engine::Component,
                        public shell::InterfaceHandlerLink,
                        public shell::OptionMenuLink {
public:
    static constexpr float instructionFadeSeconds = 1.0f;
    static constexpr float introCloseSeconds = 1.0f;
    static constexpr const char* audioOptionKey = "setting_Audio";
    static constexpr const char* audioOptionType = "Audio";

    static inline engine::Ref<UIHandler> instance;

    // --- set in the scene ---
    engine::Ref<engine::SceneObject> IntroPanel;
    engine::Ref<engine::SceneObject> InstructionPanel;
    engine::Ref<engine::SceneObject> MenuCanvas;
    engine::Ref<engine::SceneObject> HomeCanvas;
    // The intro paragraph; its camera is the one at or above its object. None in a scene
    // without an intro.
    engine::Ref<paragraph::Pragraph3D> Intro;

    bool IntroOPened = false;

    // Fades the instruction panel in (true) or out (false), on the handler.
    void showInstruction(bool state) override;
    // Sets the narration volume of every annotated scene to 1 (true) or 0 (false).
    void enableAudio(bool state);
    // Told of every option button's click: the audio option switches the narration, the
    // subtitle option the caption bar (CaptionBar::showCaptions), the play-by-themselves option
    // the view centre's autoplay (AutoPlay::setOn), the large and raised scenes options the
    // scenes' pose (SceneScale::setLarge, setRaised), the page bar option the page bar
    // (PageBar::showBar).
    void OptionMenu(const shell::OptionButtonLink& btn) override;
    void skipIntro();
    void repeatIntro();

    engine::Routine openIntro(float delay);
    engine::Routine CloseIntro(bool enableMenu);
    engine::Routine NoIntro();
    engine::Routine repeatIntroduction();

    engine::SceneObject* homeCanvas() override { return HomeCanvas.get(); }
    // The camera at or above the intro paragraph's object; nullptr without one.
    [[nodiscard]] engine::Camera* introCamera() const;

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    void ApplyPlayerSettings();
    // Tags the AR camera "MainCamera" and the intro camera "Untagged" (or the other way round).
    void makeMainCamera(bool introIsMain);

    // The latest repeat and the opening it started, which a later repeat ends.
    engine::RoutineHandle repeating_;
    engine::RoutineHandle opening_;
};

}  // namespace ar
