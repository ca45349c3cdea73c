#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "motion/auto_motion.h"
#include "motion_fixture.h"

using namespace engine;
using motion::AutoMotion;
using motion::EaseType;

namespace {

// The motion scene with a UI rectangle on its target, the panel.
struct Scene : motion_testing::MotionScene {
    using MotionScene::MotionScene;
    SceneObject& panel = target;
    UiRect& rect = panel.addComponent<UiRect>();
};

TEST(RectMotions, MoveUIRectToWithZeroDurationPlacesThePanelInsideTheCall) {
    Scene s;
    s.host.startRoutine(AutoMotion::MoveUIRectTo(s.rect, Vec2(-300, 0), 0.0f, EaseType::CubeOut));
    EXPECT_EQ(s.rect.anchoredPosition, Vec2(-300, 0));
}

TEST(RectMotions, MoveUIRectToStepsInsideTheCallAndArrivesTheFrameAfterTOne) {
    Scene s(0.02f);
    s.rect.anchoredPosition = {-300, 0};
    RoutineHandle h = s.host.startRoutine(AutoMotion::MoveUIRectTo(s.rect, Vec2(0, 0), 0.4f, EaseType::CubeOut));
    EXPECT_NEAR(s.rect.anchoredPosition.x, -300.0f + 300.0f * (1.0f - 0.95f * 0.95f * 0.95f), 1e-3f);
    EXPECT_NEAR(s.rect.anchoredPosition.x, -257.2f, 0.05f);
    const int frames = s.stepUntilFinished(h);
    EXPECT_EQ(s.rect.anchoredPosition, Vec2(0, 0));
    EXPECT_NEAR(frames, 20, 1);  // 19 more eased steps, then the exact set
}

TEST(RectMotions, ResizeGrowsAboutThePivotAndKeepsTheAnchors) {
    Scene s;
    SceneObject& parent = s.t->createObject("parent");
    parent.addComponent<UiRect>().sizeDelta = {400, 200};
    SceneObject& child = parent.createChild("child");
    UiRect& point = child.addComponent<UiRect>();  // anchored at one point, pivot in the middle
    point.sizeDelta = {100, 50};
    UiRect& stretched = parent.createChild("stretched").addComponent<UiRect>();
    stretched.anchorMin = {0.0f, 0.5f};
    stretched.anchorMax = {1.0f, 0.5f};
    stretched.sizeDelta = {-100, 50};  // 300 wide inside the 400 wide parent
    EXPECT_EQ(stretched.rectSize(), Vec2(300, 50));

    s.host.startRoutine(AutoMotion::ResizeUIRectTo(point, Vec2(200, 80), 0.25f, EaseType::QuadInOut));
    s.host.startRoutine(AutoMotion::ResizeUIRectTo(stretched, Vec2(350, 20), 0.25f, EaseType::QuadInOut));
    s.t.step(5);
    const Vec4 mid = point.localRect();
    EXPECT_FLOAT_EQ(-mid.x, mid.z * 0.5f);  // as much to the left of the pivot as to the right
    s.t.step(20);
    EXPECT_EQ(point.rectSize(), Vec2(200, 80));
    EXPECT_EQ(point.localRect(), Vec4(-100, -40, 200, 80));
    EXPECT_EQ(point.anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(stretched.rectSize(), Vec2(350, 20));
    EXPECT_EQ(stretched.sizeDelta, Vec2(-50, 20));
    EXPECT_EQ(stretched.anchorMin, Vec2(0.0f, 0.5f));
    EXPECT_EQ(stretched.anchorMax, Vec2(1.0f, 0.5f));
}

TEST(RectMotions, UiRectScaleToIsHeldAndScalesTheRectanglesTransform) {
    Scene s;
    s.host.startRoutine(AutoMotion::ScaleTo(s.rect, Vec3(2), 0.5f, EaseType::Linear, nullptr));
    EXPECT_EQ(s.panel.transform().localScale(), Vec3(1));
    s.t.step(40);
    EXPECT_EQ(s.panel.transform().localScale(), Vec3(2));
}

// The rectangle form reaches the scale through the rectangle: a rectangle removed from its
// object mid-way fails that step with one log line and leaves the scale where it stood.
TEST(RectMotions, UiRectScaleToFailsOnceTheRectangleIsGone) {
    Scene s;
    s.host.startRoutine(AutoMotion::ScaleTo(s.rect, Vec3(2), 0.5f, EaseType::Linear, nullptr));
    s.t.step(10);
    const Vec3 reached = s.panel.transform().localScale();
    EXPECT_GT(reached.x, 1.0f);
    s.t->destroyNow(s.rect);
    s.t.step(40);
    EXPECT_EQ(s.panel.transform().localScale(), reached);
    EXPECT_EQ(motion_testing::errorLines(s.t.log), 1);
}

TEST(CameraMotions, ViewportRectAndOrthographicSizeEndOnTheirTargets) {
    Scene s;
    auto& camera = s.t->createObject("camera").addComponent<Camera>();
    s.host.startRoutine(AutoMotion::ScaleCameraRectTo(camera, Rect{0, 0, 0.5f, 1}, 0.5f, EaseType::CubeInOut));
    s.host.startRoutine(AutoMotion::CameraOrthoSize(camera, 2.0f, 0.5f, EaseType::SineOut));
    EXPECT_LT(camera.viewportRect.width, 1.0f);  // immediate: first step inside the call
    EXPECT_EQ(camera.viewportRect.height, 1.0f);
    s.t.step(40);
    EXPECT_EQ(camera.viewportRect, (Rect{0, 0, 0.5f, 1}));  // the left half of the screen
    EXPECT_EQ(camera.orthographicSize, 2.0f);
}

TEST(SliderMotions, ProgressToIsClampedByTheSlidersOwnSetter) {
    std::vector<float> heard;
    Scene s;
    auto& slider = s.panel.addComponent<Slider>();
    slider.addValueChangedListener([&](float v) { heard.push_back(v); });
    s.host.startRoutine(AutoMotion::ProgressTo(slider, 2.0f, 0.5f, EaseType::Linear));
    s.t.step(40);
    EXPECT_EQ(slider.value(), 1.0f);
    ASSERT_FALSE(heard.empty());
    for (float v : heard) EXPECT_LE(v, 1.0f);
    EXPECT_EQ(heard.back(), 1.0f);
    // Once pinned at the top, further writes change nothing and call no listener.
    EXPECT_EQ(std::count(heard.begin(), heard.end(), 1.0f), 1);

    slider.setWholeNumbers(true);
    slider.setMaxValue(10.0f);
    slider.setValue(3.4f);
    EXPECT_EQ(slider.value(), 3.0f);
    slider.setMaxValue(2.0f);
    EXPECT_EQ(slider.value(), 2.0f);
}

// Listeners that change the listener list while the slider tells them of a change: the
// running one stays alive, additions hear from the next change on.
TEST(SliderMotions, ListenersMayChangeTheListWhileTheyRun) {
    std::vector<std::string> heard;
    Scene s;
    auto& slider = s.panel.addComponent<Slider>();
    slider.addValueChangedListener([&, big = std::string(64, 'x')](float) {
        slider.removeAllValueChangedListeners();
        for (int i = 0; i < 8; ++i) slider.addValueChangedListener([&](float) { heard.push_back("added"); });
        heard.push_back(big.substr(0, 3));  // reads its own captures after the list changed
    });
    slider.addValueChangedListener([&](float) { heard.push_back("removed before its turn"); });
    s.host.startRoutine(AutoMotion::ProgressTo(slider, 1.0f, 0.0f, EaseType::Linear));
    EXPECT_EQ(heard, (std::vector<std::string>{"xxx"}));
    slider.setValue(0.5f);
    EXPECT_EQ(heard.size(), 9u);
    EXPECT_EQ(heard.back(), "added");
}

// A value that is not a number leaves the slider's value as it was.
TEST(SliderMotions, ANotANumberValueIsIgnored) {
    Scene s;
    auto& slider = s.panel.addComponent<Slider>();
    slider.setValue(0.25f);
    slider.setValue(std::nanf(""));
    EXPECT_EQ(slider.value(), 0.25f);
    slider.setValueWithoutNotify(std::nanf(""));
    EXPECT_EQ(slider.value(), 0.25f);
}

}  // namespace
