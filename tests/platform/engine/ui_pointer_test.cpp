// The UI pointer: which button a tap reaches when layers overlap, and when it reaches none.
#include "platform/engine/ui_pointer.h"

#include <gtest/gtest.h>

#include "platform/engine/input.h"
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

}  // namespace
}  // namespace engine
