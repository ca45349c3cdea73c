#include <string>

#include "content/content.h"
#include "platform/android.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine/button.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"

// The master scene "main": the AppSettings object and, below it so that they survive every
// scene load with it (and vanish with a second copy of it), the loading page, the language
// page "Canvas-language", the AR camera "ARCamera" and the UI event system.
//
//   AppSettings            AppSettings
//     LoadingPage          UI layer (sorting order 20), group fader
//       WaitText           right-to-left label
//     Canvas-language      UI layer (sorting order 10), scaler, group fader
//       Button-AR ... -FR  one button per language, bound to setLanguage with its code
//     ARCamera             tracking's initialisation-error display
//     EventSystem          UI event system
//   DemoChooser            (only with ContentOptions::chooseLanguage) presses that button on
//                          the first frame when no language is stored yet
namespace content {
namespace {

constexpr const char* languageCodes[] = {"AR", "EN", "GE", "FR"};

class DemoLanguageChooser final : public engine::Component {
public:
    explicit DemoLanguageChooser(std::string code) : code_(std::move(code)) {}

protected:
    void beforeFirstFrame() override {
        if (!shell::AppSettings::language.empty()) return;  // a stored language: nothing to choose
        engine::SceneObject& page = engine::require(shell::AppSettings::instance->languagePage());
        engine::SceneObject& button = engine::require(page.findDescendant("Button-" + code_));
        engine().log().write("Demo: pressing the language button '" + code_ + "'.");
        engine::require(button.getComponent<engine::Button>()).click();
    }

private:
    std::string code_;
};

// Writes one line when its page has come fully up (group fader opaque), so a headless run shows
// what a user would see; it notes the page again after the page has gone.
class PageShownNote final : public engine::Component {
public:
    explicit PageShownNote(std::string what) : what_(std::move(what)) {}

protected:
    void everyFrame() override {
        const auto* fader = getComponent<engine::GroupFader>();
        if (!fader) return;
        if (fader->alpha >= 1.0f && !shown_) {
            shown_ = true;
            std::string line = what_;
            auto labels = object().componentsInChildren<engine::RightToLeftLabel>();
            if (!labels.empty()) line += ": " + labels.front()->text;
            engine().log().write(line);
        } else if (fader->alpha <= 0.0f) {
            shown_ = false;
        }
    }
    void onDisabled() override { shown_ = false; }

private:
    std::string what_;
    bool shown_ = false;
};

void buildLoadingPage(engine::SceneObject& parent, shell::AppSettings& settings) {
    engine::SceneObject& page = parent.createChild("LoadingPage");
    auto& layer = page.addComponent<engine::UiLayer>();
    layer.sortingOrder = 20;
    page.addComponent<engine::GroupFader>();
    page.addComponent<PageShownNote>("Loading page shown");
    engine::SceneObject& text = page.createChild("WaitText");
    text.addComponent<engine::UiRect>();
    auto& label = text.addComponent<engine::RightToLeftLabel>();
    label.fontSize = 60;
    settings.LoadingPage = &page;
}

void buildLanguagePage(engine::SceneObject& parent, shell::AppSettings& settings) {
    engine::SceneObject& page = parent.createChild("Canvas-language");
    auto& layer = page.addComponent<engine::UiLayer>();
    layer.sortingOrder = 10;
    auto& scaler = page.addComponent<engine::UiLayerScaler>();
    scaler.scaleMode = engine::UiLayerScaler::ScaleMode::scaleWithScreenSize;
    scaler.referenceResolution = {1440.0f, 2560.0f};
    scaler.matchWidthOrHeight = 0.5f;
    page.addComponent<engine::GroupFader>();
    page.addComponent<PageShownNote>("Language page shown: AR, EN, GE, FR");
    engine::Ref<shell::AppSettings> target(settings);
    for (const char* code : languageCodes) {
        engine::SceneObject& button = page.createChild(std::string("Button-") + code);
        button.addComponent<engine::UiRect>();
        button.addComponent<engine::Button>().addListener([target, lang = std::string(code)] {
            target->setLanguage(lang);
        });
    }
}

}  // namespace

void registerMainScene(engine::Engine& engine, const ContentOptions& options) {
    engine.registerScene("main", [options](engine::Engine& e, engine::Scene&) {
        // The runner starts here until the gate scene installs the host's Android services.
        if (engine::AndroidServices::of(e) == nullptr)
            (void)engine::installSimulatedAndroid(e, engine::permissionOptionsForFlag(options.cameraPermission));

        engine::SceneObject& root = e.createObject("AppSettings");
        auto& settings = root.addComponent<shell::AppSettings>();
        buildLoadingPage(root, settings);
        buildLanguagePage(root, settings);
        engine::SceneObject& camera = root.createChild("ARCamera");
        camera.setTag("MainCamera");
        camera.addComponent<engine::TrackingInitErrorDisplay>();
        root.createChild("EventSystem").addComponent<engine::UiEventSystem>();

        if (options.chooseLanguage)
            e.createObject("DemoChooser").addComponent<DemoLanguageChooser>(*options.chooseLanguage);
    });
}

}  // namespace content
