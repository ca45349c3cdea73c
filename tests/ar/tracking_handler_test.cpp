// The tracking handler: the shared counter, found and lost with their log lines, what found and
// lost switch in the target's subtree, the instruction panel, and the close 5 s after a loss.
#include "ar_fixture.h"

#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"

namespace ar_testing {
namespace {

using Handler = ar::CustomTrackableEventHandler;

class Tracking : public ArWorld {};

// Before the first frame the count stands at 5, and each handler's registration in that frame
// takes one off and logs the result, hence 4 down to 0.
TEST_F(Tracking, TheCounterReachesZeroAsFiveHandlersRegister) {
    for (int i = 1; i <= 5; ++i) addTarget("target-" + std::to_string(i), {0.4f * (i - 3), 0, 1});
    EXPECT_EQ(Handler::TrackableCount, 5);
    t.step();
    EXPECT_EQ(Handler::TrackableCount, 0);
    const std::vector<std::string> counts{"4", "3", "2", "1", "0"};
    // Compares the whole log, so it has to come before the first found report, and any other line
    // written in that frame would fail it.
    EXPECT_EQ(t.log.lines(), counts) << "each registration takes the lost path, without the loss line";
    found("target-2");
    EXPECT_EQ(Handler::TrackableCount, 1);
    EXPECT_TRUE(t.log.contains("Trackable target-2 found"));
    lost("target-2");
    EXPECT_EQ(Handler::TrackableCount, 0);
    EXPECT_TRUE(t.log.contains("Trackable target-2 lost"));
}

// The count goes up by one for each found status and down by one for each other status, whatever
// came before. Detected, tracked, extendedTracked therefore gives +3 from a single target, and
// limited then noPose gives -2, so the count may fall below zero.
TEST_F(Tracking, StatusChangesAndTheirLogLines) {
    struct Case {
        std::vector<TrackingStatus> statuses;  // reported one per frame after registration
        int countChange;                        // from the count after registration
        std::size_t foundLines, lostLines;
    };
    using S = TrackingStatus;
    const Case cases[] = {
        {{S::detected, S::tracked, S::extendedTracked}, 3, 3, 0},  // each found status is found again
        {{S::limited, S::noPose}, -2, 0, 0},                       // limited to no pose: no loss line
        {{S::tracked, S::noPose}, 0, 1, 1},
        {{S::tracked, S::limited}, 0, 1, 0},
        {{S::extendedTracked, S::noPose}, 0, 1, 0},  // only tracked to no pose writes the loss line
    };
    int index = 0;
    for (const Case& c : cases) {
        const std::string name = "target-" + std::to_string(++index);
        SCOPED_TRACE(name);
        SceneObject& target = addTarget(name);
        t.step();
        // Read after the frame that registers the target, because registration moves the count as
        // well. The count carries on from case to case, so only the difference from here is
        // compared.
        const int start = Handler::TrackableCount;
        // The helper reports whatever status it is given, here also limited and noPose.
        for (S s : c.statuses) found(name, s);
        EXPECT_EQ(Handler::TrackableCount - start, c.countChange);
        EXPECT_EQ(t.log.count("Trackable " + name + " found"), c.foundLines);
        EXPECT_EQ(t.log.count("Trackable " + name + " lost"), c.lostLines);
        t->destroyNow(target);
    }
}

// The first frame already takes the lost path for the new target, so the first checks see the
// state after a loss without any loss being reported.
TEST_F(Tracking, FoundShowsTheSubtreeAndLostHidesRenderersAndCollidersOnly) {
    SceneObject& target = addTarget("target-1");
    ar::AnnotatedScene& scene = addScene(target, "scene", {0, 0, 0}, 1.0f);
    SceneObject& layerObject = target.createChild("Overlay");
    auto& layer = layerObject.addComponent<UiLayer>();
    SceneObject& hidden = target.createChild("Hidden");
    // Made inactive before the first frame, so that both the lost path and the found path have to
    // reach an inactive object.
    hidden.setActive(false);
    auto& hiddenRenderer = hidden.addComponent<Renderer>();
    t.step();
    auto* pieceCollider = scene.object().findChild("Piece")->getComponent<Collider>();
    auto* barRenderer = scene.SceneBorder->child(0).getComponent<Renderer>();
    EXPECT_FALSE(pieceCollider->enabled());
    EXPECT_FALSE(barRenderer->enabled());
    EXPECT_FALSE(hiddenRenderer.enabled()) << "inactive objects are switched too";
    EXPECT_TRUE(layer.enabled()) << "UI layers stay enabled after a loss";
    // A loss leaves the layer enabled, so it is switched off by hand here. Without this the check
    // after the found report would pass even if found never touched UI layers.
    layer.setEnabled(false);
    found("target-1");
    EXPECT_TRUE(pieceCollider->enabled());
    EXPECT_TRUE(barRenderer->enabled());
    EXPECT_TRUE(hiddenRenderer.enabled());
    EXPECT_TRUE(layer.enabled());
    lost("target-1");
    EXPECT_FALSE(pieceCollider->enabled());
    EXPECT_TRUE(layer.enabled());
}

class LostAndFound : public ArWorld {
protected:
    // Opens the scene and plays into its narration: 0.5 s of delay and 1 s of the 4 s clip, which
    // leaves about 3 s to pause and resume. If the narration is not playing by then, the fatal
    // assertion keeps the test body from running.
    void SetUp() override {
        ArWorld::SetUp();
        SceneObject& target = addTarget("target-1");
        scene = &addScene(target, "scene", {0, 0, 0}, 4.0f);
        other = &addScene(addTarget("target-2", {0.15f, 0.3f, 1}), "other", {0, 0, 0}, 4.0f);
        t.step();
        found("target-1");
        found("target-2");
        tap(scene->object());
        t.stepSeconds(1.5f);  // one second of narration
        ASSERT_TRUE(scene->audioSource->isPlaying());
    }
    ar::AnnotatedScene* scene = nullptr;
    ar::AnnotatedScene* other = nullptr;
};

TEST_F(LostAndFound, FoundAgainWithinFiveSecondsKeepsTheSceneAndResumesTheNarration) {
    lost("target-1");
    t.step();
    const float pausedAt = scene->audioSource->time();
    EXPECT_TRUE(scene->audioSource->isPaused());
    EXPECT_TRUE(scene->pauseFlag);
    // Long enough for a playing clip to move on visibly, yet short of the 5 s at which the loss
    // would close the scene.
    t.stepSeconds(4.5f);
    EXPECT_FLOAT_EQ(scene->audioSource->time(), pausedAt);
    found("target-1");
    t.step();
    EXPECT_TRUE(scene->audioSource->isPlaying());
    t.stepSeconds(1.0f);
    EXPECT_TRUE(scene->isOpened);
    EXPECT_FALSE(t.log.contains("close scene after tracking lost by 5 seconds"));
    EXPECT_NEAR(scene->audioSource->time(), pausedAt + 1.0f, 0.05f) << "the narration resumed where it was paused";
}

TEST_F(LostAndFound, LostForFiveSecondsClosesTheSceneOpenOnThatTarget) {
    // The two waits straddle the limit: still open at 4.9 s, closed by 5.1 s.
    lost("target-1");
    t.stepSeconds(4.9f);
    EXPECT_TRUE(scene->isOpened);
    t.stepSeconds(0.2f);
    EXPECT_FALSE(scene->isOpened);
    EXPECT_EQ(t.log.count("close scene after tracking lost by 5 seconds"), 1u);
    EXPECT_EQ(borderColour(*scene).g, ar::AnnotatedScene::visitedColor.g)
        << "the disabled border still takes the visited colour";
}

TEST_F(LostAndFound, ALostTargetWithoutTheOpenSceneClosesNothing) {
    lost("target-2");
    // Past the 5 s limit but before the scene's own end. The set-up used 1.5 s, so this wait ends
    // about 7 s after the tap, while a 4 s narration closes its scene at 7.5 s. A longer wait
    // would see the scene close by itself.
    t.stepSeconds(5.5f);
    EXPECT_TRUE(scene->isOpened);
    EXPECT_FALSE(t.log.contains("close scene after tracking lost by 5 seconds"));
}

TEST_F(LostAndFound, FoundWhileTheMenuIsOpenKeepsThePauseFlag) {
    lost("target-1");
    // Set between the loss and the found report, since it is the found path that must leave the
    // pause in place while the menu is open.
    shell::AppSettings::MenuOpened = true;
    found("target-1");
    t.step();
    EXPECT_TRUE(scene->pauseFlag);
    EXPECT_TRUE(scene->audioSource->isPaused());
    // Runs beyond the 5 s counted from the loss, so a close that was still pending would show. The
    // held narration cannot end the scene meanwhile.
    t.stepSeconds(6.0f);
    EXPECT_TRUE(scene->isOpened) << "the found report still cancelled the pending close";
}

TEST_F(Tracking, TheInstructionPanelFollowsTheCounterUnlessTheIntroIsOpen) {
    SceneObject& ui = t->createObject("UI");
    auto& handler = ui.addComponent<ar::UIHandler>();
    SceneObject& panel = ui.createChild("InstructionPanel");
    auto& fader = panel.addComponent<GroupFader>();
    fader.alpha = 0.0f;
    handler.InstructionPanel = &panel;
    addTarget("target-1");
    // Set before the first frame, in which the one registration takes the count from 1 to 0 and so
    // brings the panel in.
    Handler::TrackableCount = 1;  // as if the other four targets had registered already
    t.step();
    t.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(fader.alpha, 1.0f) << "no target in view: the panel fades in";
    found("target-1");
    t.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f) << "the first target in view hides it";
    // Set before the loss. The count returns to 0 as it did at the start, so only this flag keeps
    // the panel from fading in again.
    handler.IntroOPened = true;
    lost("target-1");
    t.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(fader.alpha, 0.0f) << "a loss while the intro is open brings no panel";
}

}  // namespace
}  // namespace ar_testing
