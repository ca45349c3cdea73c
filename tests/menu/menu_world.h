// A side menu built by hand for tests, with the shape the sample content gives it:
//
//   Menu                  SideMenu
//     BG                  UI image (the backdrop)
//     Panel               UI rectangle, 600 px wide, placed where the menu is closed
//       Options           UI rectangle
//       Experience        ResetToggle (and one more on an inactive object, which is not found)
//     Pages               the page layer; five pages, each a group fader; the scrollable
//                         ones (credits, references, help) hold Header, then Scroll >
//                         Viewport > Content
//
// The simulated Android is installed with the packages given. Frames run at 1/60 s.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "menu/reset_toggle.h"
#include "menu/side_menu.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/engine/ui.h"
#include "shell/app_settings.h"
#include "shell/content_links.h"
#include "support/test_engine.h"

namespace menu_testing {

using namespace engine;

inline constexpr float frame = 1.0f / 60.0f;
inline constexpr float panelWidth = 600.0f;

struct MenuWorldOptions {
    std::string language = "EN";
    std::set<std::string> installed;
    bool developmentEnvironment = false;
    bool persistentSettings = false;
};

// Resets the shell's process state around each test that builds a menu world.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::AppSettings::resetProcessState();
        shell::ContentLinks::clearAll();
    }
    void TearDown() override {
        shell::AppSettings::resetProcessState();
        shell::ContentLinks::clearAll();
    }
};

class MenuWorld {
public:
    explicit MenuWorld(MenuWorldOptions options = {}) : t(engineOptions(options)) {
        shell::AppSettings::language = options.language;
        t->facts().developmentEnvironment = options.developmentEnvironment;
        java = &wireHeadlessPhone(*t, {cameraGranted(), options.installed}).java;

        SceneObject& root = t->createObject("Menu");
        SceneObject& bg = root.createChild("BG");
        auto& backdrop = bg.addComponent<UiImage>();
        backdrop.color = Color::black;
        SceneObject& panelObject = root.createChild("Panel");
        panel = &panelObject.addComponent<UiRect>();
        panel->sizeDelta = {panelWidth, 1920.0f};
        panel->anchoredPosition = {options.language == "AR" ? panelWidth / 2 : -panelWidth / 2, 0.0f};
        SceneObject& optionsObject = panelObject.createChild("Options");
        optionsObject.addComponent<UiRect>();
        optionsObject.transform().setLocalPosition({12.0f, 340.0f, 5.0f});
        panelObject.createChild("Experience").addComponent<menu::ResetToggle>();
        SceneObject& hidden = panelObject.createChild("HiddenExperience");
        hidden.addComponent<menu::ResetToggle>();
        hidden.setActive(false);

        SceneObject& pagesObject = root.createChild("Pages");
        const char* names[] = {"Credits", "References", "Settings", "ExternalDialog", "Help"};
        for (std::size_t i = 0; i < menu::SideMenu::pageCount; ++i) {
            SceneObject& page = pagesObject.createChild(names[i]);
            auto& fader = page.addComponent<GroupFader>();
            fader.alpha = 0.0f;
            fader.blocksInput = false;
            const auto which = static_cast<menu::SideMenu::Page>(i);
            if (which == menu::SideMenu::Page::settings || which == menu::SideMenu::Page::externalDialog) continue;
            page.createChild("Header");
            page.createChild("Scroll").createChild("Viewport").createChild("Content").addComponent<UiRect>();
        }
        side = &root.addComponent<menu::SideMenu>();
        side->MainMenuPanel = panel;
        side->BG = &backdrop;
        side->PagesCanvas = &pagesObject;
        side->Options = &optionsObject;
        t.step();  // the menu's first frame
    }

    [[nodiscard]] SceneObject& pages() const { return side->PagesCanvas.require(); }
    [[nodiscard]] SceneObject& page(menu::SideMenu::Page p) const { return pages().child(static_cast<std::size_t>(p)); }
    [[nodiscard]] GroupFader& fader(menu::SideMenu::Page p) const { return require(page(p).getComponent<GroupFader>()); }
    [[nodiscard]] UiRect& scrolled(menu::SideMenu::Page p) const {
        return require(page(p).child(1).child(0).child(0).getComponent<UiRect>());
    }
    [[nodiscard]] UiImage& backdrop() const { return side->BG.require(); }
    [[nodiscard]] float panelX() const { return panel->anchoredPosition.x; }

    testing_support::TestEngine t;
    SimulatedJavaBridge* java = nullptr;
    menu::SideMenu* side = nullptr;
    UiRect* panel = nullptr;

private:
    static testing_support::TestEngineOptions engineOptions(const MenuWorldOptions& o) {
        testing_support::TestEngineOptions e;
        e.delta = frame;
        e.persistentSettings = o.persistentSettings;
        return e;
    }
};

}  // namespace menu_testing
