// The view-centre watcher: the open scene's narration and keyframe waits run only while the
// centre of the view rests on it and the side menu is closed, decided anew every frame.
#include "ar_fixture.h"

namespace ar_testing {
namespace {

class ViewCentre : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        addCursor();
        SceneObject& target = addTarget("target-1");
        a = &addScene(target, "scene-A", {-0.05f, 0, 0}, 3.0f);
        b = &addScene(target, "scene-B", {0.05f, 0, 0}, 3.0f);
        late = &addAnnotation(*a, "late", 1.0f);
        t.step();
        found("target-1");
        aimAt(a->object());
        tap(a->object());
        t.stepSeconds(0.6f);  // narration running
        ASSERT_TRUE(a->audioSource->isPlaying());
    }
    ar::AnnotatedScene* a = nullptr;
    ar::AnnotatedScene* b = nullptr;
    ar::SceneAnnotation* late = nullptr;
};

TEST_F(ViewCentre, HoldsNarrationAndKeyframeWaitsWhileTheViewIsElsewhere) {
    EXPECT_EQ(ar::cursor::pickedObject.get(), a);
    const float before = a->audioSource->time();
    aimAt(b->object());
    t.step();
    EXPECT_EQ(ar::cursor::pickedObject.get(), b);
    t.stepSeconds(2.0f);
    EXPECT_TRUE(a->pauseFlag);
    EXPECT_TRUE(a->audioSource->isPaused());
    EXPECT_NEAR(a->audioSource->time(), before, 2 * frame);
    EXPECT_EQ(spriteAlpha(*late), 0.0f) << "the keyframe wait stands still";
    aimAway();
    t.stepSeconds(1.0f);
    EXPECT_EQ(ar::cursor::pickedObject.get(), nullptr);
    EXPECT_TRUE(a->audioSource->isPaused());
    aimAt(a->object());
    t.stepSeconds(0.5f);
    EXPECT_TRUE(a->audioSource->isPlaying());
    EXPECT_EQ(spriteAlpha(*late), 0.0f) << "0.6 s of narration so far";
    t.stepSeconds(0.5f);
    EXPECT_GT(spriteAlpha(*late), 0.0f);
    EXPECT_TRUE(a->isOpened);
}

TEST_F(ViewCentre, TheOpenMenuHoldsTheSceneItsDecisionLeftAsItWas) {
    // With the menu open, resting on the open scene decides nothing: a playing scene plays on.
    shell::AppSettings::MenuOpened = true;
    t.stepSeconds(0.5f);
    EXPECT_TRUE(a->audioSource->isPlaying());
    aimAt(b->object());
    t.step();
    t.step();
    EXPECT_TRUE(a->audioSource->isPaused()) << "looking away still pauses";
    aimAt(a->object());
    t.stepSeconds(0.5f);
    EXPECT_TRUE(a->audioSource->isPaused()) << "and nothing unpauses while the menu is open";
    shell::AppSettings::MenuOpened = false;
    t.step();
    t.step();
    EXPECT_TRUE(a->audioSource->isPlaying());
}

TEST_F(ViewCentre, OverridesTheTrackingHandlerEveryFrame) {
    aimAt(b->object());
    lost("target-1");
    found("target-1");  // found clears the flag, but the view rests on another scene
    t.step();
    EXPECT_TRUE(a->pauseFlag);
}

}  // namespace
}  // namespace ar_testing
