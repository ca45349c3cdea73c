// A restart from the side menu, through the sample app: the stored language, the audio option,
// the mode without the camera and the experience choice are forgotten and saved, the mode flag
// is cleared, the menu goes away, and the audio option writes its state again when it is next
// enabled.
#include <gtest/gtest.h>

#include "menu/option_button.h"
#include "menu/side_menu.h"
#include "shell/app_settings.h"
#include "shell/experience_choice.h"
#include "support/sample_app.h"

namespace {

TEST(SideMenuRestart, ForgetsTheAudioOptionUntilItIsEnabledAgain) {
    testing_support::TestEngineOptions options = testing_support::SampleApp::atAppRate();
    options.persistentSettings = true;
    testing_support::SampleApp app(options);
    ASSERT_TRUE(app.start("FR"));
    menu::SideMenu& side = menu::SideMenu::instance.require();
    engine::SceneObject& audioObject = engine::require(side.object().findDescendant("Option-Audio"));
    menu::OptionButton& audio = engine::require(audioObject.getComponent<menu::OptionButton>());
    audio.onClick();  // off
    ASSERT_EQ(app.t->settings().getString("setting_Audio"), "False");
    app.t->settings().setString("setting_nonAR", "True");
    side.switchExperience(1);
    ASSERT_EQ(app.t->settings().getString("setting_Guided"), "True");
    shell::AppSettings::nonAR = true;

    side.OpenMenu(true);
    app.t.step(15);
    side.Restart();
    EXPECT_FALSE(side.object().activeSelf());
    EXPECT_FALSE(shell::AppSettings::MenuOpened);
    EXPECT_FALSE(app.t->settings().hasKey("setting_Audio"));
    EXPECT_FALSE(app.t->settings().hasKey("Lang"));
    EXPECT_FALSE(app.t->settings().hasKey("setting_nonAR"));
    EXPECT_FALSE(app.t->settings().hasKey("setting_Guided"));
    EXPECT_FALSE(shell::AppSettings::nonAR) << "back to the mode with the camera";
    EXPECT_FALSE(shell::ExperienceChoice::guided) << "back to free exploration";
    EXPECT_TRUE(app.t->settings().hasKey("setting_subtitle"));
    {
        testing_support::TestEngineOptions again;
        again.configDir = app.t.configDir();
        testing_support::TestEngine saved(again);
        EXPECT_FALSE(saved->settings().hasKey("setting_Audio")) << "saved at once";
        EXPECT_FALSE(saved->settings().hasKey("setting_nonAR"));
        EXPECT_FALSE(saved->settings().hasKey("setting_Guided"));
    }

    // Shown again, the option writes the state it holds.
    side.object().setActive(true);
    side.ShowSettings(true);
    app.t.step();
    EXPECT_EQ(app.t->settings().getString("setting_Audio"), "False");
}

}  // namespace
