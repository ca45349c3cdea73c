#include "content/main_scene.h"

#include <string>
#include <utility>

#include "content/content.h"
#include "platform/android.h"
#include "platform/engine/button.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"
#include "shell/loading_indicator.h"
#include "shell/product_version.h"

// The master scene's own pieces. The scene itself is the package's scenes/main.json: the
// AppSettings object and, below it so that they survive every scene load with it (and vanish
// with a second copy of it), the loading page, the language page "Canvas-language", the AR
// camera "ARCamera" and the UI event system.
//
//   AppSettings            AppSettings
//     LoadingPage          UI layer (sorting order 20), group fader (transparent until it fades in),
//                          backdrop image
//       WaitText           right-to-left label
//       Spinner            UI rectangle, spinner image, busy indicator
//     Canvas-language      UI layer (sorting order 10), scaler, group fader, backdrop image
//       Button-AR ... -FR  one button per language (image, its name as a label), bound to
//                          setLanguage with its code
//       VersionText        rich label showing "Version " and the app's version
//     ARCamera             perspective camera (60° vertical), tracking camera, tracking's
//                          initialisation-error display
//     EventSystem          UI event system
//   DemoChooser            (only with ContentOptions::chooseLanguage) presses that button on
//                          the first frame when no language is stored yet; the run's, not the
//                          content's, so it is added by code to the loaded "main"
namespace content {
namespace {

class DemoLanguageChooser final : public engine::Component {
public:
    explicit DemoLanguageChooser(std::string code) : code_(std::move(code)) {}

protected:
    void beforeFirstFrame() override {
        if (!shell::AppSettings::language.empty()) return;  // a stored language: nothing to choose
        engine::SceneObject& page = engine::require(shell::AppSettings::instance->languagePage());
        engine::SceneObject& button = engine::require(page.findDescendant("Button-" + code_));
        engine().log().write("Demo: pressing the language button '" + engine::escapeForLog(code_) + "'.");
        engine::require(button.getComponent<engine::Button>()).click();
    }

private:
    std::string code_;
};

}  // namespace

void PageShownNote::everyFrame() {
    const auto* fader = getComponent<engine::GroupFader>();
    if (!fader) return;
    if (!shown_ && fader->alpha >= 1.0f) {
        shown_ = true;
        std::string shownDetail = detail;
        auto labels = object().componentsInChildren<engine::RightToLeftLabel>();
        if (shownDetail.empty() && !labels.empty()) shownDetail = labels.front()->text;
        engine().log().write(engine::escapeForLog(page) + " shown" +
                             (shownDetail.empty() ? "" : ": " + engine::escapeForLog(shownDetail)));
    } else if (shown_ && fader->alpha <= 0.0f) {
        noteHidden();
    }
}

void PageShownNote::onDisabled() {
    const auto* fader = getComponent<engine::GroupFader>();
    if (shown_ && fader && fader->alpha <= 0.0f) noteHidden();
    shown_ = false;
}

void PageShownNote::noteHidden() {
    shown_ = false;
    engine().log().write(engine::escapeForLog(page) + " hidden");
}

void addDemoChooser(engine::Engine& engine, const std::string& code) {
    engine.createObject("DemoChooser").addComponent<DemoLanguageChooser>(code);
}

}  // namespace content
