// The UI pointer: which button a tap reaches when layers overlap, and when it reaches none.
#include "platform/engine/ui_pointer.h"

#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/engine/ui_drawn.h"
#include "support/test_engine.h"

namespace engine {
namespace {

class UiPointer : public ::testing::Test {
protected:
    void SetUp() override {
        InputModule::attach(*t, input);
        UiPointerModule::attach(*t, pointer);
    }
    // A layer of `order` with one 200 x 200 button at the screen's centre; returns its fader.
    GroupFader& layerWithButton(const char* name, int order, int& clicks) {
        SceneObject& root = t->createObject(name);
        root.addComponent<UiLayer>().sortingOrder = order;
        auto& fader = root.addComponent<GroupFader>();
        SceneObject& b = root.createChild("Button");
        b.addComponent<UiRect>().sizeDelta = {200.0f, 200.0f};
        b.addComponent<UiImage>();
        b.addComponent<Button>().addListener([&clicks] { ++clicks; });
        return fader;
    }
    void tap(Vec2 at, Vec2 releaseAt) {
        script.pointerDown(at);
        t.step();
        script.pointerUp(releaseAt);
        t.step();
    }
    testing_support::TestEngine t;
    ScriptedInputSource script;
    InputModule input{script};
    UiPointerModule pointer;
    const Vec2 centre{540.0f, 960.0f};
};

TEST_F(UiPointer, ATapGoesToTheTopmostLayerThatTakesInput) {
    int lower = 0, upper = 0;
    layerWithButton("Lower", 1, lower);
    GroupFader& top = layerWithButton("Upper", 5, upper);
    t.step();
    tap(centre, centre);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    // A fader that lets input through hands the tap to the layer below.
    top.blocksInput = false;
    tap(centre, centre);
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 1);
}

TEST_F(UiPointer, NoClickOffTheButtonAfterADragOrWhenNotInteractable) {
    int clicks = 0;
    GroupFader& fader = layerWithButton("Layer", 1, clicks);
    t.step();
    tap(centre + Vec2(150.0f, 0.0f), centre + Vec2(150.0f, 0.0f));  // beside the button
    tap(centre, centre + Vec2(60.0f, 0.0f));                        // dragged past the threshold
    EXPECT_EQ(clicks, 0);
    fader.interactable = false;
    tap(centre, centre);
    EXPECT_EQ(clicks, 0);
    fader.interactable = true;
    tap(centre, centre + Vec2(5.0f, 0.0f));  // within the threshold
    EXPECT_EQ(clicks, 1);
}

// A button is held, and drawn in its pressed tint, from the press until the release, or until
// the press becomes a drag.
TEST_F(UiPointer, AButtonIsHeldAndDrawnPressedWhileThePointerIsDownOnIt) {
    int clicks = 0;
    layerWithButton("Layer", 1, clicks);
    t.step();
    SceneObject& o = require(t->scenes().activeScene()).rootObjects()[0]->child(0);
    const Button& button = require(o.getComponent<Button>());
    const UiImage& image = require(o.getComponent<UiImage>());
    const auto drawn = [&] { return drawnColor(image.color, image, &button, 1.0f); };
    const Color tint = button.pressedTint;
    EXPECT_EQ(drawn(), Color::white);
    script.pointerDown(centre);
    t.step();
    EXPECT_TRUE(button.held());
    EXPECT_EQ(drawn(), tint);
    t.step(3);  // held still
    EXPECT_EQ(drawn(), tint);
    script.pointerUp(centre);
    t.step();
    EXPECT_FALSE(button.held());
    EXPECT_EQ(drawn(), Color::white);
    EXPECT_EQ(clicks, 1);
    script.pointerDown(centre);
    t.step();
    script.pointerMove(centre + Vec2(60.0f, 0.0f));  // past the drag threshold: no press any more
    t.step();
    EXPECT_FALSE(button.held());
    script.pointerUp(centre + Vec2(60.0f, 0.0f));
    t.step();
    EXPECT_EQ(clicks, 1);
}

TEST(DrawnColor, MultipliesTheFadesAndTintsAHeldInteractableButton) {
    testing_support::TestEngine t;
    SceneObject& o = t->createObject("Image");
    auto& image = o.addComponent<UiImage>();
    auto& button = o.addComponent<Button>();
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1.0f};
    const Color base{0.8f, 0.6f, 0.4f, 1.0f};
    struct Case {
        const char* what;
        bool held;
        bool interactable;
        float fader;
        Color drawn;
    };
    const Case cases[] = {
        {"at rest", false, true, 1.0f, base},
        {"held", true, true, 1.0f, {0.4f, 0.3f, 0.2f, 1.0f}},
        {"held but not interactable", true, false, 1.0f, base},
        {"under a half fader", false, true, 0.5f, {0.8f, 0.6f, 0.4f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.setHeld(c.held);
        button.interactable = c.interactable;
        const Color d = drawnColor(base, image, &button, c.fader);
        EXPECT_FLOAT_EQ(d.r, c.drawn.r);
        EXPECT_FLOAT_EQ(d.g, c.drawn.g);
        EXPECT_FLOAT_EQ(d.b, c.drawn.b);
        EXPECT_FLOAT_EQ(d.a, c.drawn.a);
    }
}

}  // namespace
}  // namespace engine
