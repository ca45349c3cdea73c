#include "content/main_scene.h"

#include <string>
#include <utility>

#include "content/content.h"
#include "platform/android.h"
#include "platform/engine/button.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"
#include "shell/loading_indicator.h"
#include "shell/product_version.h"

// The master scene "main": the AppSettings object and, below it so that they survive every
// scene load with it (and vanish with a second copy of it), the loading page, the language
// page "Canvas-language", the AR camera "ARCamera" and the UI event system.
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
//                          content's, so it is added by code also to a "main" from a package
namespace content {
namespace {

constexpr std::pair<const char*, const char*> languageButtons[] = {
    {"AR", "العربية"}, {"EN", "English"}, {"GE", "Deutsch"}, {"FR", "Français"}};
constexpr engine::Color pageShade{0.09f, 0.13f, 0.2f, 1.0f};
constexpr engine::Color buttonColour{0.16f, 0.45f, 0.78f, 1.0f};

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

void buildLoadingPage(engine::SceneObject& parent, shell::AppSettings& settings) {
    engine::SceneObject& page = parent.createChild("LoadingPage");
    auto& layer = page.addComponent<engine::UiLayer>();
    layer.sortingOrder = 20;
    // Transparent while inactive, so that each time it comes up it fades in over the scene.
    page.addComponent<engine::GroupFader>().alpha = 0.0f;
    page.addComponent<PageShownNote>("Loading page", "");
    page.addComponent<engine::UiImage>().color = pageShade;
    engine::SceneObject& text = page.createChild("WaitText");
    text.addComponent<engine::UiRect>().sizeDelta = {1400.0f, 120.0f};
    auto& label = text.addComponent<engine::RightToLeftLabel>();
    label.fontSize = 60;
    label.alignment = engine::TextAnchor::middleCenter;
    engine::SceneObject& spinner = page.createChild("Spinner");
    auto& spinnerRect = spinner.addComponent<engine::UiRect>();
    spinnerRect.anchoredPosition = {0.0f, -160.0f};
    spinner.addComponent<engine::UiImage>().sprite = "spinner";
    spinner.addComponent<shell::LoadingIndicator>();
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
    page.addComponent<PageShownNote>("Language page", "AR, EN, GE, FR");
    page.addComponent<engine::UiImage>().color = pageShade;
    engine::Ref<shell::AppSettings> target(settings);
    // One button per language, in a column down the middle, each named in its own language.
    float y = 330.0f;
    for (const auto& [code, name] : languageButtons) {
        engine::SceneObject& button = page.createChild(std::string("Button-") + code);
        auto& rect = button.addComponent<engine::UiRect>();
        rect.sizeDelta = {640.0f, 150.0f};
        rect.anchoredPosition = {0.0f, y};
        y -= 220.0f;
        button.addComponent<engine::UiImage>().color = buttonColour;
        auto& label = button.addComponent<engine::RightToLeftLabel>();
        label.text = name;
        label.fontSize = 64;
        label.alignment = engine::TextAnchor::middleCenter;
        button.addComponent<engine::Button>().addListener([target, lang = std::string(code)] {
            target->setLanguage(lang);
        });
    }
    engine::SceneObject& version = page.createChild("VersionText");
    auto& versionRect = version.addComponent<engine::UiRect>();
    versionRect.anchorMin = {0.0f, 0.0f};
    versionRect.anchorMax = {1.0f, 0.0f};
    versionRect.anchoredPosition = {0.0f, 60.0f};
    auto& versionLabel = version.addComponent<engine::UiRichLabel>();
    versionLabel.fontSize = 40;
    versionLabel.alignment = engine::TextAnchor::middleCenter;
    version.addComponent<shell::ProductVersion>();
}

}  // namespace

void registerMainScene(engine::Engine& engine, const ContentOptions& options) {
    engine.registerScene("main", [options](engine::Engine& e, engine::Scene&) {
        engine::SceneObject& root = e.createObject("AppSettings");
        auto& settings = root.addComponent<shell::AppSettings>();
        buildLoadingPage(root, settings);
        buildLanguagePage(root, settings);
        engine::SceneObject& camera = root.createChild("ARCamera");
        camera.setTag("MainCamera");
        auto& lens = camera.addComponent<engine::Camera>();
        lens.fieldOfView = 60.0f;
        lens.nearClip = 0.05f;
        camera.addComponent<engine::TrackingCamera>();
        camera.addComponent<engine::TrackingInitErrorDisplay>();
        root.createChild("EventSystem").addComponent<engine::UiEventSystem>();

        if (options.chooseLanguage) addDemoChooser(e, *options.chooseLanguage);
    });
}

void PageShownNote::everyFrame() {
    const auto* fader = getComponent<engine::GroupFader>();
    if (!fader) return;
    if (!shown_ && fader->alpha >= 1.0f) {
        shown_ = true;
        std::string shownDetail = detail;
        auto labels = object().componentsInChildren<engine::RightToLeftLabel>();
        if (shownDetail.empty() && !labels.empty()) shownDetail = labels.front()->text;
        engine().log().write(page + " shown" + (shownDetail.empty() ? "" : ": " + shownDetail));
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
    engine().log().write(page + " hidden");
}

void addDemoChooser(engine::Engine& engine, const std::string& code) {
    engine.createObject("DemoChooser").addComponent<DemoLanguageChooser>(code);
}

}  // namespace content
