// UIHandler: the single owner of a language scene's fixed interface: the instruction panel that
// asks the user to point the camera at a target, the home and side-menu layers, and the audio
// option that sets the narration volume of every annotated scene.
//
// Order of things: at creation `instance` is set and IntroOPened cleared, and the handler
// registers with the shell. Before the first frame NoIntro sets the interface up without the
// intro: intro panel hidden, the AR camera tagged "MainCamera", menu and home layers shown, the
// frame rate fixed, the instruction panel faded in when no target is in view, and, at the end
// of that frame, the stored audio option applied.
//
// The audio option is the settings key "setting_Audio", "True" or "False" in any letter case;
// absent (or unreadable) it counts as on.
#pragma once

#include "platform/engine.h"
#include "shell/content_links.h"

namespace ar {

class UIHandler final : public engine::Component, public shell::InterfaceHandlerLink {
public:
    static constexpr float instructionFadeSeconds = 1.0f;
    static constexpr const char* audioOptionKey = "setting_Audio";

    static inline engine::Ref<UIHandler> instance;

    // --- set in the scene ---
    engine::Ref<engine::SceneObject> IntroPanel;
    engine::Ref<engine::SceneObject> InstructionPanel;
    engine::Ref<engine::SceneObject> MenuCanvas;
    engine::Ref<engine::SceneObject> HomeCanvas;
    // The camera the intro is seen through; none in a scene without an intro.
    engine::Ref<engine::SceneObject> IntroCamera;

    bool IntroOPened = false;

    // Fades the instruction panel in (true) or out (false).
    void showInstruction(bool state) override;
    // Sets the narration volume of every annotated scene to 1 (true) or 0 (false).
    void enableAudio(bool state);

    engine::SceneObject* homeCanvas() override { return HomeCanvas.get(); }

protected:
    void onCreated() override;
    void beforeFirstFrame() override;

private:
    engine::Routine NoIntro();
    void ApplyPlayerSettings();
};

}  // namespace ar
