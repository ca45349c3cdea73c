// The side menu of each language scene, as the sample package builds it: its five pages in
// order with the texts the package gives them, every option on the settings page, and the
// commands reached through the menu's buttons.
#include "content/content.h"

#include <gtest/gtest.h>

#include "ar/ui_handler.h"
#include "content/content_files.h"
#include "menu/option_button.h"
#include "menu/side_menu.h"
#include "menu/toggle_button.h"
#include "package/scene_walk.h"
#include "platform/engine/button.h"
#include "platform/engine/scroll_view.h"
#include "platform/text.h"
#include "shell/app_settings.h"
#include "support/sample_app.h"

namespace content {
namespace {

using engine::SceneObject;
using menu::SideMenu;

void press(const SceneObject& under, const std::string& name) {
    SceneObject& button = engine::require(under.findDescendant(name));
    ASSERT_TRUE(engine::require(button.getComponent<engine::Button>()).click()) << name;
}

std::string firstText(const SceneObject& o) {
    const auto labels = o.componentsInChildren<engine::RightToLeftLabel>(true);
    return labels.empty() ? std::string() : labels.front()->text;
}

// The texts of the labels on the objects right under a path ending in `parent`, as the sample
// package writes them into its scene of `language`, in scene order.
std::vector<std::string> packageTexts(const package::ContentPackage& p, const std::string& language,
                                      const std::string& parent) {
    std::vector<std::string> texts;
    package::forEachObject(p, language, [&](const package::Json& o, const std::string& path) {
        const package::Json* label = package::findComponent(o, "RightToLeftLabel");
        if (label && package::parentPath(path).ends_with("/" + parent))
            texts.push_back(package::textIn(p, label->value("text", package::Json()), language).value_or("(no text)"));
    });
    return texts;
}

// The settings page's options, top to bottom, with the state each one writes on first start.
const struct {
    menu::ButtonType type;
    bool isOn;
    bool slider;
} settingsOptions[] = {
    {menu::ButtonType::subtitle, true, false},    {menu::ButtonType::navigation, false, false},
    {menu::ButtonType::AutoPlay, false, false},   {menu::ButtonType::stationsBar, true, false},
    {menu::ButtonType::Audio, true, false},       {menu::ButtonType::ScaleSlider, false, true},
    {menu::ButtonType::HeightSlider, false, true},
};

// The other app of the sample, which the menu starts when it is installed.
constexpr const char* quizPackage = "com.arcompanion.riverquiz";

TEST(SideMenuContent, EachLanguageSceneHasTheMenuWithItsPagesInOrder) {
    const std::shared_ptr<const package::ContentPackage> sample = testing_support::samplePackage();
    ASSERT_NE(sample, nullptr);
    for (const std::string& code : sample->languages) {
        SCOPED_TRACE(code);
        testing_support::SampleApp app;
        ASSERT_TRUE(app.start(code));
        SideMenu& side = SideMenu::instance.require();
        EXPECT_EQ(ar::UIHandler::instance->MenuCanvas.get(), &side.object());
        EXPECT_NE(ar::UIHandler::instance->HomeCanvas->findChild("Button-Menu"), nullptr);

        SceneObject& pages = side.PagesCanvas.require();
        ASSERT_EQ(pages.childCount(), SideMenu::pageCount);
        const char* names[] = {"Credits", "References", "Settings", "ExternalDialog", "Help"};
        for (std::size_t p = 0; p < SideMenu::pageCount; ++p) EXPECT_EQ(pages.child(p).name(), names[p]);

        // The scrolled pages: their content rectangle is where the menu resets it, and holds
        // the package's paragraphs in the scene's language.
        for (const std::size_t p : {0, 1, 4}) {
            SCOPED_TRACE(names[p]);
            SceneObject& content = pages.child(p).child(1).child(0).child(0);
            EXPECT_EQ(pages.child(p).child(1).getComponent<engine::ScrollView>()->content.get(),
                      content.getComponent<engine::UiRect>());
            const std::vector<std::string> paragraphs =
                packageTexts(*sample, code, std::string(names[p]) + "/Scroll/Viewport/Content");
            ASSERT_GE(paragraphs.size(), 5u);
            ASSERT_EQ(content.childCount(), paragraphs.size());
            for (std::size_t k = 0; k < paragraphs.size(); ++k) EXPECT_EQ(firstText(content.child(k)), paragraphs[k]);
        }

        // Every option on the settings page, each one's first state stored.
        const auto optionButtons = pages.child(2).componentsInChildren<menu::OptionButton>(true);
        ASSERT_EQ(optionButtons.size(), std::size(settingsOptions));
        for (std::size_t o = 0; o < optionButtons.size(); ++o) {
            EXPECT_EQ(optionButtons[o]->type, settingsOptions[o].type);
            EXPECT_EQ(app.t->settings().getString(optionButtons[o]->key()), settingsOptions[o].isOn ? "True" : "False");
            EXPECT_EQ(optionButtons[o]->slider.get() != nullptr, settingsOptions[o].slider);
        }
        const std::vector<std::string> dialogTitle = packageTexts(*sample, code, "ExternalDialog/Title");
        ASSERT_EQ(dialogTitle.size(), 1u);
        EXPECT_EQ(firstText(pages.child(3)), dialogTitle.front());

        // Closed, against the side the language reads from.
        const float closedX = (code == "AR" ? 0.5f : -0.5f) * side.MainMenuPanel->rectSize().x;
        EXPECT_FLOAT_EQ(side.MainMenuPanel->anchoredPosition.x, closedX);
        EXPECT_EQ(side.markers().size(), 2u);
    }
}

TEST(SideMenuContent, TheButtonsReachTheMenusCommands) {
    testing_support::SampleApp app;
    ASSERT_TRUE(app.start("EN"));
    SideMenu& side = SideMenu::instance.require();
    press(*ar::UIHandler::instance->HomeCanvas, "Button-Menu");
    EXPECT_TRUE(app.t.log.contains("Open side menuTrue"));
    app.t.step(15);
    EXPECT_TRUE(shell::AppSettings::MenuOpened);

    press(side.object(), "Button-Settings");
    app.t.step(25);
    SceneObject& settings = side.PagesCanvas->child(2);
    EXPECT_TRUE(settings.activeInHierarchy());
    auto* audio = engine::require(settings.findDescendant("Option-Audio")).getComponent<menu::OptionButton>();
    press(settings, "Option-Audio");
    EXPECT_FALSE(audio->isOn);
    EXPECT_EQ(app.t->settings().getString("setting_Audio"), "False");
    press(settings, "Handle");  // the first slider option's handle
    EXPECT_EQ(app.t->settings().getString("setting_ScaleSlider"), "True");
    press(settings, "Button-Close");

    // The quiz is not installed: the dialog offers its store page.
    press(side.object(), "Button-OtherApp");
    EXPECT_TRUE(side.PagesCanvas->child(3).getComponent<engine::GroupFader>()->blocksInput);
    app.t.step();
    press(side.PagesCanvas->child(3), "Button-Store");
    EXPECT_FALSE(shell::AppSettings::MenuOpened);
    EXPECT_EQ(app.t.app.openedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.arcompanion.riverquiz"}));

    press(*ar::UIHandler::instance->HomeCanvas, "Button-Menu");
    app.t.step(15);
    press(side.object(), "Button-Mode");
    EXPECT_TRUE(shell::AppSettings::nonAR);
    EXPECT_TRUE(engine::require(side.object().findDescendant("Button-Mode")->getComponent<menu::ToggleButton>()).isOn());
}

TEST(SideMenuContent, AnInstalledQuizIsStarted) {
    testing_support::SampleApp app;
    ASSERT_TRUE(app.start("GE", {quizPackage}));
    SideMenu& side = SideMenu::instance.require();
    side.OpenMenu(true);
    app.t.step(15);
    press(side.object(), "Button-OtherApp");
    ASSERT_EQ(app.java->startedIntents().size(), 1u);
    EXPECT_EQ(app.java->startedIntents()[0].package, quizPackage);
    EXPECT_FALSE(shell::AppSettings::MenuOpened);
}

}  // namespace
}  // namespace content
