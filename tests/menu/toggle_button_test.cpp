/*
 * Checks a toggle against a simulated engine that advances only when a test steps it. Each test
 * builds its toggle through the fixture, flips the state, then steps frames and reads the mark's
 * fade or the alpha that would be drawn. With no graphic attached, only the state and the
 * inherited button behaviour are checked.
 */
#include "menu/toggle_button.h"

#include <gtest/gtest.h>

#include "platform/engine/ui_drawn.h"
#include "support/test_engine.h"

namespace {

using namespace engine;

class ToggleButtonTest : public ::testing::Test {
protected:
    menu::ToggleButton& addToggle(bool withGraphic) {
        SceneObject& o = t->createObject("Toggle");
        auto& toggle = o.addComponent<menu::ToggleButton>();
        if (withGraphic) {
            SceneObject& mark = o.createChild("Checkmark");
            toggle.graphic = &mark.addComponent<UiImage>();
        }
        return toggle;
    }
    // At 1/60 s a frame, 0.1 s is six frames: three steps give 0.05 / 0.1, half the fade, and
    // seven leave one frame spare for rounding in the summed deltas.
    static testing_support::TestEngineOptions atSixtyFrames() {
        testing_support::TestEngineOptions o;
        o.delta = 1.0f / 60.0f;
        return o;
    }
    testing_support::TestEngine t{atSixtyFrames()};
};

TEST_F(ToggleButtonTest, TurningOffFadesTheGraphicOutInATenthOfARealSecond) {
    menu::ToggleButton& toggle = addToggle(true);
    t->setTimeScale(0.25f);  // a slowed clock does not slow the fade
    toggle.setIsOn(false);
    EXPECT_FALSE(toggle.isOn());
    const UiGraphic& mark = toggle.graphic.require();
    // The state flips inside the call, but the alpha moves only once frames are stepped.
    EXPECT_FLOAT_EQ(mark.fadeAlpha(), 1.0f);
    t.step(3);
    EXPECT_NEAR(mark.fadeAlpha(), 0.5f, 1e-5f);
    t.step(4);  // 0.1 s has passed by the sixth frame at the latest
    EXPECT_FLOAT_EQ(mark.fadeAlpha(), 0.0f);
    toggle.setIsOn(true);
    t.step(7);
    EXPECT_FLOAT_EQ(mark.fadeAlpha(), 1.0f);
}

// What the renderer draws follows the fade: a check mark turned off shows empty once it ended.
TEST_F(ToggleButtonTest, TheFadeIsDrawnInTheGraphicsAlpha) {
    menu::ToggleButton& toggle = addToggle(true);
    const auto& mark = static_cast<const UiImage&>(toggle.graphic.require());
    // Recomputed at each call, so every check sees the fade as it stands then.
    const auto drawnAlpha = [&] { return drawnColor(mark.color, mark, nullptr, 1.0f).a; };
    EXPECT_FLOAT_EQ(drawnAlpha(), 1.0f);
    toggle.setIsOn(false);
    t.step(3);
    EXPECT_NEAR(drawnAlpha(), 0.5f, 1e-5f);
    t.step(4);
    EXPECT_FLOAT_EQ(drawnAlpha(), 0.0f);
    toggle.setIsOn(true);
    t.step(7);
    EXPECT_FLOAT_EQ(drawnAlpha(), 1.0f);
}

TEST_F(ToggleButtonTest, WithoutAGraphicOnlyTheStateChangesAndItClicksAsAButton) {
    menu::ToggleButton& toggle = addToggle(false);
    toggle.setIsOn(true);
    EXPECT_TRUE(toggle.isOn());
    int clicks = 0;
    Button& asButton = require(toggle.object().getComponent<Button>());
    // The same address shows that a lookup by the base type finds the toggle itself, not a second
    // component.
    EXPECT_EQ(&asButton, &toggle);
    asButton.addListener([&] { ++clicks; });
    EXPECT_TRUE(asButton.click());
    EXPECT_EQ(clicks, 1);
    // A click runs the listeners but does not flip the state.
    EXPECT_TRUE(toggle.isOn());
}

}  // namespace
