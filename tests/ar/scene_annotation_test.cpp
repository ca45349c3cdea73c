// Scene annotations: where the slide starts for each direction and audioSync setting, the
// keyframe of 0, a scene closed before a keyframe, hiding that leaves the position, and the
// label that shows exactly as much as its sprite.
#include "ar_fixture.h"

#include <cmath>

#include "platform/text.h"

namespace ar_testing {
namespace {

// Follows annotations from their first frame, which sets their start positions, through the
// entrance, the shown state and the fade out. The tests add annotations to a scene, step once,
// find the target and tap the scene, then move the clock to chosen points around the keyframe.
// They read the sprite's alpha and the local position separately, because the two behave
// differently: hiding changes the alpha but leaves the position alone.
class Annotations : public ArWorld {
protected:
    // Makes a new target as well as the scene, so each call needs its own target name. The
    // narration lasts 2 s, which leaves room for the keyframes used here.
    ar::AnnotatedScene& sceneOn(const std::string& target) {
        return addScene(addTarget(target), "scene-" + target, {0, 0, 0}, 2.0f);
    }
};

TEST_F(Annotations, SlideStartsDependOnDirectionAndAudioSync) {
    using D = ar::AnimationDirection;
    struct Case {
        D direction;
        float duration;
        bool audioSync;
        Vec3 offset;  // startPos - targetPos
    };
    // With audioSync the offset is 0.1 for each second of duration: 2 s gives 0.2 and 1 s gives
    // 0.1. Without it the offset is 0.05 whether the duration is 0.3 s or 7 s. The start lies
    // opposite to the direction of travel, so up begins at negative z and left at positive x.
    const Case cases[] = {
        {D::up, 2.0f, true, {0, 0, -0.2f}},    {D::down, 2.0f, true, {0, 0, 0.2f}},
        {D::left, 1.0f, true, {0.1f, 0, 0}},   {D::right, 1.0f, true, {-0.1f, 0, 0}},
        {D::up, 2.0f, false, {0, 0, -0.05f}},  {D::left, 0.3f, false, {0.05f, 0, 0}},
        {D::down, 7.0f, false, {0, 0, 0.05f}}, {D::right, 0.5f, false, {-0.05f, 0, 0}},
    };
    ar::AnnotatedScene& scene = sceneOn("target-1");
    std::vector<ar::SceneAnnotation*> made;
    // Differs from zero on each axis, so a target position that was lost or reset to the origin
    // would be noticed.
    const Vec3 rest{0.01f, 0.05f, 0.02f};
    for (const Case& c : cases)
        made.push_back(&addAnnotation(scene, "a-" + std::to_string(made.size()), 0.0f, c.direction, c.duration,
                                      c.audioSync, rest));
    t.step();
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(i);
        const Vec3 offset = made[i]->startPos - made[i]->targetPos;
        EXPECT_NEAR(offset.x, cases[i].offset.x, 1e-6f);
        EXPECT_NEAR(offset.y, cases[i].offset.y, 1e-6f);
        EXPECT_NEAR(offset.z, cases[i].offset.z, 1e-6f);
        EXPECT_EQ(made[i]->targetPos, rest);
        EXPECT_EQ(made[i]->transform().localPosition(), made[i]->startPos) << "placed at its start";
        EXPECT_EQ(made[i]->parentScene.get(), &scene);
    }
}

TEST_F(Annotations, KeyframeZeroEntersWithTheNarrationAndSlidesToItsPlace) {
    ar::AnnotatedScene& scene = sceneOn("target-1");
    ar::SceneAnnotation& a = addAnnotation(scene, "first", 0.0f, ar::AnimationDirection::up, 0.5f);
    t.step();
    found("target-1");
    tap(scene.object());
    t.stepSeconds(0.5f);
    // The frame in which the narration starts: its drawing still shows the annotation
    // transparent; the entrance's first step lands at that frame's end, so the next frame
    // draws it.
    while (!scene.audioSource->isPlaying()) t.step();
    // The entrance eases out with a cubic curve: quick at first, then slowing. Halfway through,
    // the alpha would already be 1 - 0.5^3 = 0.875. Here just one frame of the 0.5 s has passed.
    EXPECT_NEAR(spriteAlpha(a), 1.0f - std::pow(1.0f - frame / 0.5f, 3.0f), 1e-4f);
    t.stepSeconds(0.6f);
    EXPECT_FLOAT_EQ(spriteAlpha(a), 1.0f);
    EXPECT_EQ(a.transform().localPosition(), a.targetPos);
}

TEST_F(Annotations, ASceneClosedBeforeTheKeyframeOnlyFadesTheAnnotationOut) {
    ar::AnnotatedScene& scene = sceneOn("target-1");
    ar::SceneAnnotation& a = addAnnotation(scene, "never", 1.5f);
    // Set well to the side of the first target, so that the tap meant for it cannot land on the
    // first scene's piece.
    ar::AnnotatedScene& other = addScene(addTarget("target-2", {0.15f, 0.3f, 1}), "other", {0, 0, 0}, 2.0f);
    t.step();
    found("target-1");
    found("target-2");
    tap(scene.object());
    t.stepSeconds(1.0f);
    // Opening the second scene closes the first one, about 1 s after its tap and so before the 1.5
    // s keyframe is due.
    tap(other.object());
    // Long enough for the keyframe's time to pass, so an entrance still pending after the close
    // would have moved the annotation from its start.
    t.stepSeconds(3.0f);
    EXPECT_EQ(spriteAlpha(a), 0.0f);
    EXPECT_EQ(a.transform().localPosition(), a.startPos);
}

TEST_F(Annotations, HidingLeavesThePositionAndTheNextShowingStartsOver) {
    ar::AnnotatedScene& scene = sceneOn("target-1");
    ar::SceneAnnotation& a = addAnnotation(scene, "shown", 0.2f, ar::AnimationDirection::left, 0.5f, true);
    t.step();
    found("target-1");
    tap(scene.object());
    t.stepSeconds(6.0f);  // shown, then the scene closed itself
    ASSERT_FALSE(scene.isOpened);
    EXPECT_EQ(a.transform().localPosition(), a.targetPos) << "hiding does not move it back";
    tap(scene.object());
    t.stepSeconds(0.5f + 0.2f);
    // One frame beyond the keyframe's time puts the check inside the 0.5 s slide, after the jump
    // back and before the annotation is at rest again.
    t.step();
    EXPECT_NE(a.transform().localPosition(), a.targetPos) << "the next entrance jumps back to its start";
    t.stepSeconds(0.6f);
    EXPECT_EQ(a.transform().localPosition(), a.targetPos);
}

TEST_F(Annotations, TheLabelFadesInAndOutWithItsSpriteAndHidesWithItsPage) {
    ar::AnnotatedScene& scene = sceneOn("target-1");
    ar::SceneAnnotation& a = addAnnotation(scene, "labelled", 0.2f, ar::AnimationDirection::right, 0.8f, true);
    auto& label = a.object().addComponent<engine::TextLabel3D>();
    label.text = "Peak";
    t.step();
    EXPECT_EQ(label.color.a, 0.0f) << "hidden with its sprite from the first frame";
    found("target-1");
    tap(scene.object());
    // Through the entrance, the shown state, the scene closing itself and the fade out.
    bool entered = false, left = false;
    for (int i = 0; i < static_cast<int>(7.0f / frame); ++i) {
        t.step();
        // Compared without a tolerance: the label must take the sprite's alpha within the same
        // frame, and a delay of one frame would fail during a fade.
        ASSERT_EQ(label.color.a, spriteAlpha(a)) << "frame " << i;
        entered = entered || spriteAlpha(a) == 1.0f;
        // Counts only once full alpha has been reached, so the rising values of the entrance are
        // not taken for the fade out.
        left = left || (entered && spriteAlpha(a) < 1.0f);
    }
    // Without this the loop could pass with both alphas at zero throughout.
    EXPECT_TRUE(entered && left);
    EXPECT_FALSE(scene.isOpened);
    // A faded label is transparent but still active; only losing the page switches it off.
    EXPECT_TRUE(label.isActiveAndEnabled());
    lost("target-1");
    EXPECT_FALSE(label.isActiveAndEnabled()) << "the page's label goes with its sprites";
    found("target-1");
    EXPECT_TRUE(label.isActiveAndEnabled());
}

}  // namespace
}  // namespace ar_testing
