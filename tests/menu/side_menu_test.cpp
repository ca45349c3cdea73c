/*
 * Drives a hand-built side menu through simulated frames and checks what changes within a call and
 * what changes later. MenuOpened, the log line and a page's hold on input change inside the call;
 * objects are switched on or off from the next frame, and the slide and the fades take their time.
 * The menu closes in two ways: OpenMenu(false) slides it away and logs a line, while the store
 * link and a successful app launch put it in its closed place at once and silently. The remaining
 * tests cover a hidden menu, choices already in force, the simulated Android's failures, opened
 * addresses and saving on exit.
 */
#include "menu/side_menu.h"

#include <gtest/gtest.h>

#include "menu_world.h"

namespace menu_testing {
namespace {

using Page = menu::SideMenu::Page;
using shell::AppSettings;

// Uses MenuTest's reset as it is, so a flag that one test leaves set, such as nonAR, does not
// reach the next.
class SideMenuTest : public MenuTest {};

TEST_F(SideMenuTest, StartsClosedWithItsMarkersCollected) {
    MenuWorld w;
    // The world's constructor has already run the menu's first frame, which made the black
    // backdrop fully transparent.
    EXPECT_FLOAT_EQ(w.backdrop().color.a, 0.0f);
    EXPECT_TRUE(w.backdrop().object().activeSelf());  // switched off on the frame after the first
    w.t.step();
    EXPECT_FALSE(w.backdrop().object().activeSelf());
    EXPECT_FALSE(w.pages().activeSelf());
    for (std::size_t i = 0; i < menu::SideMenu::pageCount; ++i) EXPECT_FALSE(w.pages().child(i).activeSelf()) << i;
    ASSERT_EQ(w.side->markers().size(), 1u);
    EXPECT_EQ(w.side->markers()[0]->object().name(), "Experience");
    // Both ways of reaching the menu from elsewhere, the instance and the content link, must lead
    // to this one object.
    EXPECT_EQ(menu::SideMenu::instance.get(), w.side);
    EXPECT_EQ(shell::ContentLinks::sideMenu.component(), w.side);
}

TEST_F(SideMenuTest, SlidesTowardsTheSideItsLanguageReadsFrom) {
    struct Case {
        const char* language;
        float openX;
        float closedX;
    };
    // With a panel 600 wide the two places are -300 and 300. AR opens at -300 and rests at 300; EN
    // and GE do the reverse.
    for (const Case c : {Case{"AR", -panelWidth / 2, panelWidth / 2}, Case{"EN", panelWidth / 2, -panelWidth / 2},
                         Case{"GE", panelWidth / 2, -panelWidth / 2}}) {
        SCOPED_TRACE(c.language);
        MenuWorldOptions o;
        o.language = c.language;
        MenuWorld w(o);
        w.side->OpenMenu(true);
        EXPECT_TRUE(AppSettings::MenuOpened);
        // The call sets the flag, but the page layer and the backdrop are checked only after a
        // frame has run.
        w.t.step();
        EXPECT_TRUE(w.pages().activeSelf());
        EXPECT_TRUE(w.backdrop().object().activeSelf());
        // The two extra frames, about 0.033 s, keep the check from landing just before the slide's
        // last frame.
        w.t.stepSeconds(menu::SideMenu::slideSeconds + 2 * frame);
        EXPECT_FLOAT_EQ(w.panelX(), c.openX);
        EXPECT_FLOAT_EQ(w.panel->anchoredPosition.y, 0.0f);
        EXPECT_FLOAT_EQ(w.backdrop().color.a, menu::SideMenu::backdropOpenAlpha);

        w.side->OpenMenu(false);
        EXPECT_FALSE(AppSettings::MenuOpened);
        w.t.step();
        EXPECT_FALSE(w.pages().activeSelf());
        // With the step above, about 0.467 s have passed since the close: the slide is over, but
        // the 0.5 s for the backdrop are not. Another 0.1 s makes about 0.567 s and passes them.
        w.t.stepSeconds(0.45f);
        EXPECT_FLOAT_EQ(w.panelX(), c.closedX);
        EXPECT_FLOAT_EQ(w.backdrop().color.a, 0.0f);
        EXPECT_TRUE(w.backdrop().object().activeSelf());  // switched off only 0.5 s after the close began
        w.t.stepSeconds(0.1f);
        EXPECT_FALSE(w.backdrop().object().activeSelf());
    }
}

TEST_F(SideMenuTest, OpeningPutsOptionsOnTheAxisAndOpenAndCloseAreLoggedButCloseMenuIsSilent) {
    MenuWorld w;
    SceneObject& options = w.side->Options.require();
    // Read before opening, because opening keeps this coordinate and sets only the other two to
    // zero.
    const float x = options.transform().position().x;
    w.side->OpenMenu(true);
    EXPECT_EQ(options.transform().position(), Vec3(x, 0.0f, 0.0f));
    w.t.stepSeconds(0.5f);
    w.side->OpenMenu(false);
    // Longer than the 0.5 s after which a close switches the backdrop off, so the next opening
    // starts from a menu fully at rest.
    w.t.stepSeconds(0.6f);
    w.side->OpenMenu(true);
    w.t.stepSeconds(0.5f);
    // The state follows the text without a space, so the lines read "menuTrue" and "menuFalse".
    ASSERT_EQ(w.t.log.lines(), (std::vector<std::string>{"Open side menuTrue", "Open side menuFalse", "Open side menuTrue"}));

    // The store link closes the menu at once, without a word.
    w.side->OpenExternalInStore("com.example.quiz");
    EXPECT_FALSE(AppSettings::MenuOpened);
    // No frame has run since the call, so the panel cannot have got here by sliding.
    EXPECT_FLOAT_EQ(w.panelX(), -panelWidth / 2);
    EXPECT_FLOAT_EQ(w.backdrop().color.a, 0.0f);
    w.t.step();
    EXPECT_FALSE(w.pages().activeSelf());
    // One frame is enough here, whereas a sliding close keeps the backdrop on for half a second.
    EXPECT_FALSE(w.backdrop().object().activeSelf());
    EXPECT_EQ(w.t.log.lines().size(), 3u);
}

TEST_F(SideMenuTest, AHiddenMenuNeitherOpensNorClaimsToBeOpen) {
    MenuWorld w;
    w.side->object().setActive(false);
    w.side->OpenMenu(true);
    EXPECT_FALSE(AppSettings::MenuOpened) << "the AR content must not pause behind a menu nobody sees";
    w.t.step();
    EXPECT_TRUE(w.t.log.lines().empty()) << "no open line, and no routine refused to the hidden menu";

    // The refused opening must leave nothing behind: the same menu, shown again, opens in the
    // usual way and logs its line once.
    w.side->object().setActive(true);
    w.side->OpenMenu(true);
    EXPECT_TRUE(AppSettings::MenuOpened);
    w.t.stepSeconds(menu::SideMenu::slideSeconds + 2 * frame);
    EXPECT_FLOAT_EQ(w.panelX(), panelWidth / 2);
    EXPECT_EQ(w.t.log.lines(), std::vector<std::string>{"Open side menuTrue"});
}

TEST_F(SideMenuTest, ShowingAScrollablePageScrollsItBackAndHidingLeavesItWhereItIs) {
    struct Case {
        Page page;
        // A member pointer lets one loop body drive the three pages that have scrolled content.
        void (menu::SideMenu::*show)(bool);
    };
    for (const Case c : {Case{Page::credits, &menu::SideMenu::ShowCredits},
                         Case{Page::references, &menu::SideMenu::ShowReferences},
                         Case{Page::help, &menu::SideMenu::ShowHelp}}) {
        SCOPED_TRACE(static_cast<int>(c.page));
        MenuWorld w;
        w.side->OpenMenu(true);
        w.scrolled(c.page).anchoredPosition = {0.0f, 250.0f};
        (w.side->*c.show)(true);
        // Checked without a frame in between: the content is back at the top before the page is
        // first drawn.
        EXPECT_EQ(w.scrolled(c.page).anchoredPosition, Vec2(0.0f, 0.0f));
        w.t.stepSeconds(0.7f);
        // A page stays visible while it fades out, so moving its content back at this point would
        // be seen as a jump.
        w.scrolled(c.page).anchoredPosition = {0.0f, 120.0f};
        (w.side->*c.show)(false);
        EXPECT_EQ(w.scrolled(c.page).anchoredPosition, Vec2(0.0f, 120.0f));
    }
}

TEST_F(SideMenuTest, APageFadesInTakingInputAndFadesOutLettingGoAtOnce) {
    MenuWorld w;
    w.side->OpenMenu(true);
    w.side->ShowSettings(true);  // no scrolled content on this page: nothing to reset
    // Input is taken within the call, before the page has faded in.
    EXPECT_TRUE(w.fader(Page::settings).blocksInput);
    w.t.step();
    EXPECT_TRUE(w.page(Page::settings).activeSelf());
    w.t.stepSeconds(menu::SideMenu::pageFadeSeconds + 2 * frame);
    EXPECT_FLOAT_EQ(w.fader(Page::settings).alpha, 1.0f);

    w.side->ShowSettings(false);
    // Let go within the call too, so a page that is still fading out does not swallow presses
    // meant for what lies behind it.
    EXPECT_FALSE(w.fader(Page::settings).blocksInput);
    // The page is still on after 0.6 s and off after 0.7 s, so the fade out ends between the two.
    w.t.stepSeconds(0.6f);
    EXPECT_TRUE(w.page(Page::settings).activeSelf());
    EXPECT_GT(w.fader(Page::settings).alpha, 0.0f);
    w.t.stepSeconds(0.1f);
    EXPECT_FALSE(w.page(Page::settings).activeSelf());
    EXPECT_FLOAT_EQ(w.fader(Page::settings).alpha, 0.0f);
    EXPECT_EQ(w.t.log.lines(), (std::vector<std::string>{"Open side menuTrue"}));
}

TEST_F(SideMenuTest, ChoosingTheLanguageOrModeInForceDoesNothing) {
    MenuWorldOptions o;
    o.language = "GE";
    MenuWorld w(o);
    w.side->OpenMenu(true);
    w.t.stepSeconds(0.5f);
    // GE is the language the world was built with, and the reset before the test leaves nonAR
    // false, so neither call asks for a change.
    w.side->switchLanguage("GE");
    w.side->switchMode(false);
    // Unlike the two calls above, this one does change a choice; it still keeps the menu open and
    // leaves Guidance alone.
    w.side->switchExperience(1);
    w.t.stepSeconds(0.5f);
    EXPECT_TRUE(AppSettings::MenuOpened);
    EXPECT_FLOAT_EQ(w.panelX(), panelWidth / 2);
    EXPECT_EQ(AppSettings::Guidance, 0);
    EXPECT_EQ(w.t.log.lines(), (std::vector<std::string>{"Open side menuTrue"}));

    // A mode that differs from the one in force is taken over and closes the menu by the logged
    // way, as the last line shows.
    w.side->switchMode(true);
    EXPECT_TRUE(AppSettings::nonAR);
    EXPECT_FALSE(AppSettings::MenuOpened);
    EXPECT_EQ(w.t.log.lines().back(), "Open side menuFalse");
}

TEST_F(SideMenuTest, LaunchingAnotherAppStartsItOnlyWhenItCanBeStarted) {
    const std::string package = "com.example.riverquiz";
    struct Case {
        const char* what;
        std::set<std::string> installed;
        bool developmentEnvironment;
        // The Java method that is made to throw, or null when the bridge should work normally.
        const char* failingMethod;
        bool started;
    };
    const Case cases[] = {
        {"installed", {package}, false, nullptr, true},
        {"not installed", {"com.example.other"}, false, nullptr, false},
        {"development environment", {package}, true, nullptr, false},
        {"lookup throws", {package}, false, "getLaunchIntentForPackage", false},
        {"start throws", {package}, false, "startActivity", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuWorldOptions o;
        o.installed = c.installed;
        o.developmentEnvironment = c.developmentEnvironment;
        MenuWorld w(o);
        if (c.failingMethod) w.java->failOn(c.failingMethod, "java.lang.SecurityException", "refused");
        w.side->OpenMenu(true);
        w.t.stepSeconds(0.5f);
        // Drops the line logged by opening, so the checks below see only what the launch writes.
        w.t.log.clear();

        w.side->LaunchExternalApp(package);
        // Every Java reference taken on the way has to be released in each case, also when a Java
        // method throws halfway.
        EXPECT_EQ(w.java->liveReferences(), 0u);
        // Read right after the call, because the hold on input is set at once while the page
        // object is switched on a frame later.
        const bool dialogShown = w.fader(Page::externalDialog).blocksInput;
        if (c.started) {
            ASSERT_EQ(w.java->startedIntents().size(), 1u);
            EXPECT_EQ(w.java->startedIntents()[0].package, package);
            EXPECT_EQ(w.t.log.lines(), (std::vector<std::string>{
                                           "Started intent: action=android.intent.action.MAIN "
                                           "category=android.intent.category.LAUNCHER package=com.example.riverquiz "
                                           "flags=0x0"}));
            EXPECT_FALSE(AppSettings::MenuOpened);
            EXPECT_FLOAT_EQ(w.panelX(), -panelWidth / 2);  // closed at once
            EXPECT_FALSE(dialogShown);
        } else {
            EXPECT_TRUE(w.java->startedIntents().empty());
            EXPECT_TRUE(dialogShown);
            w.t.step();
            EXPECT_TRUE(w.page(Page::externalDialog).activeSelf());
            // A launch that fails tells the user through the dialog and writes nothing to the log.
            EXPECT_TRUE(w.t.log.lines().empty());
        }
        // The menu stays open unless the app was found; a failing start comes after the close.
        const bool stillOpen = !c.started && std::string(c.what) != "start throws";
        EXPECT_EQ(AppSettings::MenuOpened, stillOpen);
    }
}

TEST_F(SideMenuTest, TheStorePageAndMailOpenAsOneAddressEach) {
    MenuWorld w;
    w.side->OpenMenu(true);
    w.side->ShowExternalDialog(true);
    w.t.stepSeconds(0.7f);
    // The blank, & and = must be escaped as %20, %26 and %3D; otherwise "x=1" would become a
    // second query parameter instead of staying part of the id.
    w.side->OpenExternalInStore("com.example.river quiz&x=1");
    // Going to the store also dismisses the dialog that was opened above.
    EXPECT_FALSE(w.fader(Page::externalDialog).blocksInput);
    EXPECT_FALSE(AppSettings::MenuOpened);
    w.side->SendEmail("books@example.org");
    EXPECT_EQ(w.t.app.openedUrls(),
              (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.example.river%20quiz%26x%3D1",
                                        "mailto:books@example.org"}));
}

TEST_F(SideMenuTest, ExitSavesTheSettingsBeforeTheAppEnds) {
    MenuWorldOptions o;
    // Without a settings file there would be nothing for the restarted engine to read.
    o.persistentSettings = true;
    MenuWorld w(o);
    w.t->settings().setString("Lang", "FR");
    w.side->Exit();
    EXPECT_EQ(w.t.app.quitCalls(), 1);
    // The test never saves by itself, so the language is there after the restart only because Exit
    // wrote it.
    w.t.restart();
    EXPECT_EQ(w.t->settings().getString("Lang"), "FR");
}

}  // namespace
}  // namespace menu_testing
