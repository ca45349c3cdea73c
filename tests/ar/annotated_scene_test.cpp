// The road of one event and the picking rules: found, tap, narration, annotations on their
// keyframes, the close 3 s after the narration, the visited colour; tapping another scene, the
// open scene, a closed scene; closing a scene that is not the current one; taps while the side
// menu is open; a scene without a clip.
#include "ar_fixture.h"

namespace ar_testing {
namespace {

// Three scenes with 2 s of narration each on one target that is already found; only scene-A has
// annotations. Their boxes do not overlap (x from -0.09 to -0.01 for scene-A, 0.01 to 0.09 for
// scene-B, scene-C higher up), so a tap on one box's centre picks that scene. Counted from the
// tap, the narration runs from 0.5 s to 2.5 s and the scene closes at 5.5 s.
class Picking : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        SceneObject& target = addTarget("target-1");
        a = &addScene(target, "scene-A", {-0.05f, 0, 0}, 2.0f);
        b = &addScene(target, "scene-B", {0.05f, 0, 0}, 2.0f);
        c = &addScene(target, "scene-C", {0, 0, 0.1f}, 2.0f);
        a1 = &addAnnotation(*a, "a-1", 0.5f);
        a2 = &addAnnotation(*a, "a-2", 1.0f);
        t.step();  // handlers register, scenes collect their annotations
        found("target-1");
    }
    // These point at objects held by the engine `t`; SetUp sets them anew for each test and
    // nothing here deletes them.
    ar::AnnotatedScene* a = nullptr;
    ar::AnnotatedScene* b = nullptr;
    ar::AnnotatedScene* c = nullptr;
    ar::SceneAnnotation* a1 = nullptr;
    ar::SceneAnnotation* a2 = nullptr;
};

TEST_F(Picking, OneEventEndToEnd) {
    EXPECT_TRUE(t.log.contains("Trackable target-1 found"));
    EXPECT_EQ(spriteAlpha(*a1), 0.0f) << "annotations are transparent from the end of their first frame";
    tap(a->object());
    EXPECT_EQ(picker->currentScene.get(), a);
    EXPECT_TRUE(a->isOpened);
    AudioSource& audio = *a->audioSource;
    // The waits add up from the tap: 0.45 s is just short of the 0.5 s delay, and 0.55 s leaves
    // the narration at 0.05 s.
    t.stepSeconds(0.45f);
    EXPECT_FALSE(audio.isPlaying()) << "the narration starts 0.5 s after the tap";
    t.stepSeconds(0.1f);
    EXPECT_TRUE(audio.isPlaying());
    EXPECT_EQ(audio.clip(), a->sound);
    // Narration time 0.05 s: neither keyframe reached.
    t.stepSeconds(0.4f);
    EXPECT_EQ(spriteAlpha(*a1), 0.0f);
    t.stepSeconds(0.2f);  // past 0.5 s of narration
    EXPECT_GT(spriteAlpha(*a1), 0.0f);
    EXPECT_EQ(spriteAlpha(*a2), 0.0f);
    t.stepSeconds(0.6f);  // past 1.0 s
    EXPECT_GT(spriteAlpha(*a2), 0.0f);
    t.stepSeconds(0.8f);  // narration (2 s) over
    EXPECT_FALSE(audio.isPlaying());
    EXPECT_TRUE(a->isOpened) << "the scene stays open for 3 s after its narration";
    EXPECT_FLOAT_EQ(spriteAlpha(*a1), 1.0f);
    // The close is due 5.5 s after the tap (0.5 + 2 + 3): this wait reaches 5.35 s, the next one
    // 5.65 s.
    t.stepSeconds(2.8f);
    EXPECT_TRUE(a->isOpened);
    t.stepSeconds(0.3f);
    EXPECT_FALSE(a->isOpened);
    EXPECT_EQ(borderColour(*a).r, ar::AnnotatedScene::visitedColor.r);
    EXPECT_EQ(borderColour(*a).g, ar::AnnotatedScene::visitedColor.g);
    EXPECT_EQ(borderColour(*a).b, ar::AnnotatedScene::visitedColor.b);
    EXPECT_EQ(picker->currentScene.get(), a) << "the closed scene stays current until the next tap";
    t.stepSeconds(1.6f);
    EXPECT_FLOAT_EQ(borderAlpha(*a), 1.0f);
    EXPECT_FLOAT_EQ(borderAlpha(*b), 1.0f);
    EXPECT_FLOAT_EQ(spriteAlpha(*a1), 0.0f);
}

TEST_F(Picking, OpeningDimsEveryOtherBorderAndFadesItsOwnOut) {
    tap(a->object());
    // Longer than the border fades, so the values compared are their final ones.
    t.stepSeconds(1.6f);
    EXPECT_FLOAT_EQ(borderAlpha(*a), 0.0f);
    EXPECT_FLOAT_EQ(borderAlpha(*b), 0.2f);
    EXPECT_FLOAT_EQ(borderAlpha(*c), 0.2f);
}

TEST_F(Picking, TappingAnotherSceneClosesTheOpenOne) {
    tap(a->object());
    // 0.7 s into the narration: past a-1's keyframe at 0.5 s, before a-2's at 1.0 s.
    t.stepSeconds(1.2f);  // a's narration running, a-1 entered
    ASSERT_GT(spriteAlpha(*a1), 0.0f);
    tap(b->object());
    EXPECT_FALSE(a->isOpened);
    EXPECT_TRUE(b->isOpened);
    EXPECT_FALSE(a->audioSource->isPlaying());
    EXPECT_EQ(borderColour(*a).g, ar::AnnotatedScene::visitedColor.g);
    t.stepSeconds(1.05f);
    EXPECT_FLOAT_EQ(spriteAlpha(*a1), 0.0f) << "a's annotations fade out over 1 s";
    t.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(borderAlpha(*b), 0.0f);
    EXPECT_FLOAT_EQ(borderAlpha(*a), 0.2f) << "the fade to 0.2, started last, writes last";
    EXPECT_FLOAT_EQ(borderAlpha(*c), 0.2f);
}

TEST_F(Picking, ClosingASceneThatIsNotTheCurrentOneLeavesEveryBorderAsItWas) {
    tap(a->object());
    t.stepSeconds(1.6f);  // a's border at 0, the others dimmed to 0.2
    b->closeScene();      // as a control bound to b's close would
    EXPECT_EQ(borderColour(*b).g, ar::AnnotatedScene::visitedColor.g) << "every close takes the visited colour";
    // Long enough for a fade set off by b's close to show, yet only 3.2 s after the tap, before a
    // closes by itself at 5.5 s.
    t.stepSeconds(1.6f);
    EXPECT_FLOAT_EQ(borderAlpha(*a), 0.0f);
    EXPECT_FLOAT_EQ(borderAlpha(*b), 0.2f);
    EXPECT_FLOAT_EQ(borderAlpha(*c), 0.2f);
    EXPECT_TRUE(a->isOpened) << "the current scene plays on";
}

TEST_F(Picking, TappingTheOpenSceneDoesNothingAndAClosedOneOpensAnew) {
    tap(a->object());
    t.stepSeconds(1.0f);
    const float time = a->audioSource->time();
    // The tap itself runs two frames, so a narration left alone moves on by about 0.03 s, while
    // one started anew would fall behind `time`.
    tap(a->object());
    EXPECT_TRUE(a->isOpened);
    EXPECT_GT(a->audioSource->time(), time) << "the narration goes on";
    // About 6.03 s after the first tap: a is closed by then only if the second tap did not restart
    // its 5.5 s.
    t.stepSeconds(5.0f);
    ASSERT_FALSE(a->isOpened);
    tap(a->object());
    EXPECT_TRUE(a->isOpened);
    t.stepSeconds(0.6f);
    EXPECT_TRUE(a->audioSource->isPlaying());
    EXPECT_LT(a->audioSource->time(), 0.2f) << "the narration starts from its beginning";
}

TEST_F(Picking, NoTapIsTakenWhileTheSideMenuIsOpen) {
    shell::AppSettings::MenuOpened = true;
    tap(a->object());
    EXPECT_FALSE(a->isOpened);
    EXPECT_EQ(picker->currentScene.get(), nullptr);
    shell::AppSettings::MenuOpened = false;
    tap(a->object());
    EXPECT_TRUE(a->isOpened);
}

TEST_F(Picking, ATapOutsideEveryScenePicksNothingButDropsAClosedCurrentScene) {
    SceneObject& wall = t->createObject("Wall");
    // Below and to the right of the scenes' boxes, so the ray to its centre meets none of them.
    wall.transform().setLocalPosition({0.25f, -0.3f, 1.0f});
    wall.transform().setLocalScale(Vec3(0.1f));
    addBoxCollider(wall);
    tap(a->object());
    t.stepSeconds(6.0f);
    ASSERT_FALSE(a->isOpened);
    tap(wall);
    EXPECT_EQ(picker->selectedObj.get(), &wall);
    EXPECT_EQ(picker->currentScene.get(), nullptr);
    // The camera now looks straight down, where no collider lies under its corner pixel.
    aimAway();
    tapPixel({0, 0});  // a miss changes nothing
    EXPECT_EQ(picker->selectedObj.get(), &wall);
}

TEST_F(Picking, ASceneWithoutAClipGoesStraightToItsTail) {
    SceneObject& target = addTarget("target-2", {0.2f, 0.3f, 1});
    ar::AnnotatedScene& silent = addScene(target, "scene-silent", {0, 0, 0}, 0.0f);
    // The new handler has to register before its target is reported found, as in SetUp.
    t.step();
    found("target-2");
    tap(silent.object());
    // Without narration the close is due at 3.5 s (0.5 + 3): checked 0.1 s before and 0.1 s after.
    t.stepSeconds(0.5f + 2.9f);
    EXPECT_TRUE(silent.isOpened);
    t.stepSeconds(0.2f);
    EXPECT_FALSE(silent.isOpened);
}

}  // namespace
}  // namespace ar_testing
