// The side menu while the intro plays again, through the sample app: playing the intro again
// hides the menu's layer but not the home layer's menu button. Pressing that button then opens
// nothing, so it must not leave the AR content paused behind a menu nobody can see or close;
// once the intro is skipped the menu opens and closes as before.
#include <gtest/gtest.h>

#include <algorithm>

#include "ar/ui_handler.h"
#include "app/demo_script.h"
#include "shell/app_settings.h"
#include "support/sample_app.h"

namespace {

bool anyLineStartsWith(const engine::MemoryLogSink& log, std::string_view start) {
    return std::any_of(log.lines().begin(), log.lines().end(), [start](const std::string& l) { return l.starts_with(start); });
}

TEST(MenuDuringIntro, TheMenuButtonOfAHiddenMenuLeavesTheContentRunning) {
    testing_support::SampleApp app;
    ASSERT_TRUE(app.start("EN"));
    ASSERT_TRUE(app::pressButton(*app.t, "Button-Intro"));
    app.t.stepSeconds(2.0f);
    ASSERT_TRUE(ar::UIHandler::instance->IntroOPened);
    app.t.log.clear();

    EXPECT_TRUE(app::pressButton(*app.t, "HomeCanvas/Button-Menu"));
    app.t.stepSeconds(1.0f);
    EXPECT_FALSE(shell::AppSettings::MenuOpened);
    EXPECT_FALSE(anyLineStartsWith(app.t.log, "Open side menu"));
    EXPECT_FALSE(anyLineStartsWith(app.t.log, "Timed routine not started"));

    ASSERT_TRUE(app::pressButton(*app.t, "Button-SkipIntro"));
    app.t.stepSeconds(1.5f);
    ASSERT_TRUE(app::pressButton(*app.t, "HomeCanvas/Button-Menu"));
    EXPECT_TRUE(shell::AppSettings::MenuOpened);
    app.t.stepSeconds(1.0f);
    ASSERT_TRUE(app::pressButton(*app.t, "MainMenuPanel/Button-Close"));
    EXPECT_FALSE(shell::AppSettings::MenuOpened);
    EXPECT_FALSE(anyLineStartsWith(app.t.log, "Timed routine not started"));
}

}  // namespace
