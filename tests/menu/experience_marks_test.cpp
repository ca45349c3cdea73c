// The experience choice in the side menu: switchExperience stores it under "setting_Guided" and
// the check marks (ResetToggle) show it at once and at every refresh when the menu opens; the
// mode without the camera is stored under "setting_nonAR" when it is switched.
#include <gtest/gtest.h>

#include "menu_world.h"
#include "shell/experience_choice.h"

namespace menu_testing {
namespace {

class ExperienceMarksTest : public MenuTest {};

TEST_F(ExperienceMarksTest, TheCheckMarksShowTheChoiceAndItIsStored) {
    MenuWorld w;
    SceneObject& guidedMark = w.side->markers()[0]->object();
    auto& freeMark = guidedMark.parent()->createChild("FreeExperience").addComponent<menu::ResetToggle>();
    freeMark.choice = 0;
    const auto marks = [&] { return std::pair{guidedMark.activeSelf(), freeMark.object().activeSelf()}; };

    w.side->OpenMenu(true);  // refreshes the collected mark: free, as nothing is stored
    EXPECT_FALSE(guidedMark.activeSelf());
    struct Case {
        int guidance;
        bool guided;
        const char* stored;
    };
    for (const Case c : {Case{1, true, "True"}, Case{0, false, "False"}, Case{2, true, "True"}}) {
        SCOPED_TRACE(c.guidance);
        w.side->switchExperience(c.guidance);
        freeMark.updateToggle();
        EXPECT_EQ(shell::ExperienceChoice::guided, c.guided);
        EXPECT_EQ(w.t->settings().getString("setting_Guided"), c.stored);
        EXPECT_EQ(marks(), std::pair(c.guided, !c.guided));
        EXPECT_EQ(shell::AppSettings::Guidance, 0) << "the scene-name selector keeps its own rule";
    }
    EXPECT_TRUE(shell::AppSettings::MenuOpened) << "the menu stays open to show the new mark";
}

TEST_F(ExperienceMarksTest, TheMarksFollowAChoiceMadeWhileTheMenuWasClosed) {
    MenuWorld w;
    SceneObject& guidedMark = w.side->markers()[0]->object();
    shell::ExperienceChoice::guided = true;
    w.side->OpenMenu(true);
    EXPECT_TRUE(guidedMark.activeSelf());
    w.side->OpenMenu(false);
    w.t.stepSeconds(1.0f);
    shell::ExperienceChoice::guided = false;
    w.side->OpenMenu(true);
    EXPECT_FALSE(guidedMark.activeSelf());
}

TEST_F(ExperienceMarksTest, TheModeWithoutTheCameraIsStoredWhenSwitched) {
    MenuWorld w;
    for (const bool book : {true, false}) {
        w.side->switchMode(book);
        EXPECT_EQ(shell::AppSettings::nonAR, book);
        EXPECT_EQ(w.t->settings().getString("setting_nonAR"), book ? "True" : "False");
    }
}

}  // namespace
}  // namespace menu_testing
