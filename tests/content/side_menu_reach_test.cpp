// The side menu of the sample package as a person reaches it with a finger and the wheel, at
// the window sizes the app meets: the list and the pages scroll to their last entry, which can
// then be tapped; the reading pages start at their top whenever they are shown; the external-app
// dialog lies whole on the screen and is left through its button.
#include <gtest/gtest.h>

#include <string>

#include "content/content_files.h"
#include "menu/side_menu.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui_pointer.h"
#include "shell/app_settings.h"
#include "support/sample_app.h"
#include "support/ui_rects.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::ScrollView;
using engine::Vec2;
using menu::SideMenu;
using testing_support::ScreenRect;

struct Size {
    int width, height;
};

class MenuReach {
public:
    MenuReach(Size size, const std::string& language) {
        testing_support::showAsWindow(*app.t, size.width, size.height);
        // The pointer reads the frame's input: it is attached after the phone's input module.
        app.attachPhone();
        engine::UiPointerModule::attach(*app.t, pointer);
        started = app.start(language);
    }

    [[nodiscard]] SideMenu& side() const { return SideMenu::instance.require(); }
    [[nodiscard]] ScreenRect rectOf(const SceneObject& o) {
        return testing_support::screenRectOf(*app.t, o).value_or(ScreenRect{});
    }
    // Whether `o`'s rectangle lies whole on the screen and inside the clip of the viewports
    // above it.
    [[nodiscard]] bool showsWhole(const SceneObject& o) {
        const auto node = testing_support::uiNodeOf(*app.t, o);
        if (!node) return false;
        const ScreenRect r = rectOf(o);
        return r.inside(testing_support::screenOf(*app.t)) &&
               (!node->clipped || r.inside(ScreenRect{node->clipMin, node->clipMax}));
    }
    void drag(Vec2 from, Vec2 to) {
        app.input.pointerDown(from);
        app.t.step();
        for (int k = 1; k <= 8; ++k) {
            app.input.pointerMove(from + (to - from) * (static_cast<float>(k) / 8.0f));
            app.t.step();
        }
        app.input.pointerUp(to);
        app.t.step();
    }
    void tap(Vec2 at) {
        app.input.pointerDown(at);
        app.t.step();
        app.input.pointerUp(at);
        app.t.step();
    }
    // Drags the view's content up, a finger from near the bottom of the view to near its top,
    // until it stands at its end; each drag glides out before the next. False when it never got
    // there.
    bool dragToTheEnd(ScrollView& view) {
        const ScreenRect area = rectOf(view.object());
        const float x = area.centre().x;
        for (int i = 0; i < 20 && view.normalizedPosition().y < 1.0f; ++i) {
            drag({x, area.min.y + 0.1f * (area.max.y - area.min.y)}, {x, area.min.y + 0.9f * (area.max.y - area.min.y)});
            for (int k = 0; k < 120 && view.moving(); ++k) app.t.step();
        }
        return view.scrollRange().y == 0.0f || view.normalizedPosition().y >= 1.0f;
    }

    testing_support::SampleApp app;
    engine::UiPointerModule pointer;
    bool started = false;
};

ScrollView& scrollViewOf(SceneObject& page) { return engine::require(page.child(1).getComponent<ScrollView>()); }

TEST(SideMenuReach, TheListScrollsToItsLastEntryWhichATapThenReaches) {
    for (const Size size : {Size{1280, 720}, Size{640, 480}, Size{720, 1280}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        MenuReach m(size, "EN");
        ASSERT_TRUE(m.started);
        m.tap(m.rectOf(engine::require(m.app.t->find("Button-Menu"))).centre());
        m.app.t.step(20);
        ASSERT_TRUE(shell::AppSettings::MenuOpened);
        SceneObject& options = m.side().Options.require();
        ScrollView& list = engine::require(options.parent()->parent()->getComponent<ScrollView>());
        SceneObject& last = options.child(options.childCount() - 1);
        ASSERT_EQ(last.name(), "Button-Close");
        if (size.height < size.width) EXPECT_GT(list.scrollRange().y, 0.0f);  // taller than the screen
        EXPECT_EQ(m.showsWhole(last), list.scrollRange().y == 0.0f);

        ASSERT_TRUE(m.dragToTheEnd(list));
        EXPECT_TRUE(m.showsWhole(last));
        // None of the drags was a tap on the entries they started on.
        EXPECT_FALSE(m.app.t.log.contains("Open side menuFalse"));
        EXPECT_EQ(shell::AppSettings::language, "EN");
        EXPECT_FALSE(m.side().PagesCanvas->child(0).activeSelf());

        m.tap(m.rectOf(last).centre());
        EXPECT_TRUE(m.app.t.log.contains("Open side menuFalse"));
        EXPECT_FALSE(shell::AppSettings::MenuOpened);
    }
}

TEST(SideMenuReach, TheReadingPagesScrollToTheirEndAndStartAtTheirTopWhenShownAgain) {
    // The smallest window, where every reading page is taller than its view.
    MenuReach m({640, 480}, "EN");
    ASSERT_TRUE(m.started);
    m.side().OpenMenu(true);
    m.app.t.step(20);
    const struct {
        SideMenu::Page page;
        void (SideMenu::*show)(bool);
    } pages[] = {{SideMenu::Page::credits, &SideMenu::ShowCredits},
                 {SideMenu::Page::references, &SideMenu::ShowReferences},
                 {SideMenu::Page::help, &SideMenu::ShowHelp}};
    for (const auto& p : pages) {
        SceneObject& page = m.side().PagesCanvas->child(static_cast<std::size_t>(p.page));
        SCOPED_TRACE(page.name());
        (m.side().*p.show)(true);
        m.app.t.step(25);
        ScrollView& view = scrollViewOf(page);
        SceneObject& content = view.content->object();
        SceneObject& lastParagraph = content.child(content.childCount() - 1);
        ASSERT_GT(view.scrollRange().y, 0.0f);
        EXPECT_FALSE(m.showsWhole(lastParagraph));

        // The wheel, over the page's text, as far as it goes.
        m.app.input.pointerMove(m.rectOf(view.object()).centre());
        for (int turn = 0; turn < 40 && view.normalizedPosition().y < 1.0f; ++turn) {
            m.app.input.scroll(-1.0f);
            m.app.t.step();
        }
        EXPECT_FLOAT_EQ(view.normalizedPosition().y, 1.0f);
        EXPECT_TRUE(m.showsWhole(lastParagraph));

        // Flung back up, and closed while it glides; shown again, it starts at its top and
        // stays there.
        const ScreenRect area = m.rectOf(view.object());
        m.drag({area.centre().x, area.max.y - 40.0f}, {area.centre().x, area.max.y - 240.0f});
        ASSERT_TRUE(view.moving());
        (m.side().*p.show)(false);
        m.app.t.step(5);
        (m.side().*p.show)(true);
        EXPECT_EQ(view.content->anchoredPosition, Vec2(0.0f, 0.0f));
        m.app.t.step(60);
        EXPECT_EQ(view.content->anchoredPosition, Vec2(0.0f, 0.0f));
        (m.side().*p.show)(false);
        m.app.t.step(25);
    }
}

TEST(SideMenuReach, TheSettingsPageScrollsToItsLastOptionAndKeepsItsPlace) {
    MenuReach m({640, 480}, "EN");
    ASSERT_TRUE(m.started);
    m.side().OpenMenu(true);
    m.app.t.step(20);
    m.side().ShowSettings(true);
    m.app.t.step(25);
    SceneObject& settings = m.side().PagesCanvas->child(static_cast<std::size_t>(SideMenu::Page::settings));
    ScrollView& view = scrollViewOf(settings);
    SceneObject& handle = engine::require(engine::require(settings.findDescendant("Option-HeightSlider")).findChild("Handle"));
    ASSERT_GT(view.scrollRange().y, 0.0f);
    EXPECT_FALSE(m.showsWhole(handle));
    ASSERT_TRUE(m.dragToTheEnd(view));
    EXPECT_TRUE(m.showsWhole(handle));
    EXPECT_EQ(m.app.t->settings().getString("setting_HeightSlider"), "False");  // no drag clicked it
    m.tap(m.rectOf(handle).centre());
    EXPECT_EQ(m.app.t->settings().getString("setting_HeightSlider"), "True");

    const Vec2 place = view.content->anchoredPosition;
    m.side().ShowSettings(false);
    m.app.t.step(25);
    m.side().ShowSettings(true);
    m.app.t.step(25);
    EXPECT_EQ(view.content->anchoredPosition, place);
}

TEST(SideMenuReach, TheExternalAppDialogLiesWholeOnTheScreenAndItsCloseButtonLeavesIt) {
    for (const char* language : {"EN", "AR", "FR"}) {
        for (const Size size : {Size{1280, 720}, Size{720, 1280}, Size{640, 480}}) {
            SCOPED_TRACE(testing::Message() << language << " " << size.width << "x" << size.height);
            MenuReach m(size, language);
            ASSERT_TRUE(m.started);
            m.side().OpenMenu(true);
            m.app.t.step(20);
            m.side().LaunchExternalApp("com.arcompanion.riverquiz");  // not installed
            m.app.t.step(25);
            SceneObject& dialog = m.side().PagesCanvas->child(static_cast<std::size_t>(SideMenu::Page::externalDialog));
            ASSERT_TRUE(dialog.activeInHierarchy());
            const ScreenRect card = m.rectOf(engine::require(dialog.findChild("Card")));
            EXPECT_TRUE(card.inside(testing_support::screenOf(*m.app.t)));
            for (const char* part : {"Title", "Body", "Button-Store", "Button-Close"}) {
                const ScreenRect r = m.rectOf(engine::require(dialog.findChild(part)));
                EXPECT_TRUE(r.inside(card)) << part;
                EXPECT_GT(r.max.y - r.min.y, 40.0f) << part;
            }
            EXPECT_FALSE(m.rectOf(*dialog.findChild("Button-Store")).overlaps(m.rectOf(*dialog.findChild("Button-Close"))));

            m.tap(m.rectOf(*dialog.findChild("Button-Close")).centre());
            m.app.t.step(25);
            EXPECT_FALSE(dialog.activeSelf());
            EXPECT_TRUE(shell::AppSettings::MenuOpened);  // back in the menu
        }
    }
}

}  // namespace
}  // namespace content
