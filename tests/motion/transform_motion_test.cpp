/*
 * Runs the transform motions at a fixed frame length and compares position, scale or rotation with
 * values worked out beforehand. A test starts a routine on the host, steps frames and reads the
 * transform. The time of the first write differs: MoveTo holds until the end of the frame, while
 * CurveTo takes its first step inside startRoutine, which shifts the frame counts by one. Eased
 * motions close with a separate write of the exact target, so end states are mostly compared with
 * equality and values on the way with a tolerance. Loop and Wave need no routine, as they compute
 * from the time passed in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "motion/auto_motion.h"
#include "motion_fixture.h"

using namespace engine;
using motion::AnimationController;
using motion::AutoMotion;
using motion::Ease;
using motion::EaseType;
using testing_support::TestEngine;

namespace {

using Scene = motion_testing::MotionScene;

TEST(TransformMotions, MoveToIsHeldUntilTheEndOfTheFrameAndArrivesExactly) {
    Scene s(0.02f);
    RoutineHandle h = s.host.startRoutine(AutoMotion::MoveTo(s.tr, Vec3(0, 0, 10), 1.0f));
    EXPECT_EQ(s.tr.localPosition(), Vec3(0));
    s.t.step();
    // The first eased step is at t = 0.02 / 1.0, and the form without an ease follows a straight
    // line: 10 * 0.02 = 0.2.
    EXPECT_NEAR(s.tr.localPosition().z, 0.2f, 1e-5f);
    // The frame stepped above is counted by the 1, and the cap of 99 keeps the total at 100. The
    // tolerance of one frame below covers rounding when 0.02 is summed up to 1.
    const int frames = 1 + s.stepUntilFinished(h, 99);
    EXPECT_EQ(s.tr.localPosition(), Vec3(0, 0, 10));
    EXPECT_NEAR(frames, 51, 1);  // 50 eased steps, then the exact set
}

// The EaseType forms find their curve by name: ElasticOut1 (17) swings slowly and jumps most of
// the way at the first step, ElasticOut (18) starts near 0.
TEST(TransformMotions, EaseTypeFormsUseTheCurveOfThatName) {
    const struct {
        EaseType ease;
        const motion::Easer& curve;
    } cases[] = {{EaseType::ElasticOut1, Ease::ElasticOut1}, {EaseType::ElasticOut, Ease::ElasticOut}};
    for (const auto& c : cases) {
        Scene s(0.02f);
        s.host.startRoutine(AutoMotion::MoveTo(s.tr, Vec3(0, 0, 10), 1.0f, c.ease, nullptr));
        s.t.step();
        // One frame of 0.02 s in a motion of 1 s asks the curve for t = 0.02, and the range is 10
        // units from the origin.
        EXPECT_NEAR(s.tr.localPosition().z, 10.0f * c.curve(0.02f), 1e-4f) << static_cast<int>(c.ease);
    }
    // The loop compares names with names and would still pass if both curves were exchanged
    // together. This pins the shape itself: more than half of the way is covered after a single
    // frame.
    Scene s(0.02f);
    s.host.startRoutine(AutoMotion::MoveTo(s.tr, Vec3(0, 0, 10), 1.0f, EaseType::ElasticOut1, nullptr));
    s.t.step();
    EXPECT_GT(s.tr.localPosition().z, 5.0f);
}

// Each From form jumps inside the call, whether or not its routine is ever started, and the
// started routine brings the object back to where it was.
TEST(TransformMotions, FromFormsJumpAtTheCallAndTravelBack) {
    using Read = std::function<Vec4(const Transform&)>;
    // Positions and scales are padded with a zero so that they share one reader type with
    // rotations, which fill all four components.
    const Read position = [](const Transform& t) { return Vec4(t.localPosition(), 0); };
    const Read scale = [](const Transform& t) { return Vec4(t.localScale(), 0); };
    const Read rotation = [](const Transform& t) {
        const Quat q = t.localRotation();
        return Vec4(q.x, q.y, q.z, q.w);
    };
    const Quat turned = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    const struct {
        const char* name;
        std::function<Routine(Transform&, AnimationController*)> call;
        Read read;
        Vec4 jumped;
    } cases[] = {
        {"MoveFrom", [](Transform& t, AnimationController* a) { return AutoMotion::MoveFrom(t, Vec3(5, 0, 0), 1.0f, a); },
         position, Vec4(5, 0, 0, 0)},
        {"MoveFrom with an ease",
         [](Transform& t, AnimationController* a) { return AutoMotion::MoveFrom(t, Vec3(5, 0, 0), 1.0f, EaseType::BackOut, a); },
         position, Vec4(5, 0, 0, 0)},
        {"ScaleFrom", [](Transform& t, AnimationController* a) { return AutoMotion::ScaleFrom(t, Vec3(3), 1.0f, Ease::CubeOut, a); },
         scale, Vec4(3, 3, 3, 0)},
        {"RotateFrom", [turned](Transform& t, AnimationController* a) { return AutoMotion::RotateFrom(t, turned, 1.0f, a); },
         rotation, Vec4(turned.x, turned.y, turned.z, turned.w)},
        {"CurveFrom", [](Transform& t, AnimationController*) { return AutoMotion::CurveFrom(t, Vec3(0, 4, 0), Vec3(5, 0, 0), 1.0f); },
         position, Vec4(5, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        Scene s;
        auto& anim = s.t->createObject("anim").addComponent<AnimationController>();
        SceneObject& idle = s.t->createObject("idle");
        // The start differs from the places the From forms jump to, so a call that failed to jump
        // would be noticed.
        idle.transform().setLocalPosition(Vec3(1, 1, 1));
        { Routine neverStarted = c.call(idle.transform(), &anim); }
        EXPECT_EQ(c.read(idle.transform()), c.jumped) << c.name;

        s.tr.setLocalPosition(Vec3(1, 1, 1));
        // Must be read before the call below, because the call itself already moves the object.
        const Vec4 before = c.read(s.tr);
        Routine r = c.call(s.tr, &anim);
        EXPECT_EQ(c.read(s.tr), c.jumped) << c.name;
        s.host.startRoutine(std::move(r));
        // 70 frames of 1/60 s are about 1.17 s, enough for the motion of 1 s, its held start and
        // the exact set.
        s.t.step(70);
        EXPECT_EQ(c.read(s.tr), before) << c.name;
    }
}

TEST(TransformMotions, FromFormsFailInsideTheCallWhenTheTransformIsMissing) {
    // The returned routine is dropped without being started, so the exception can come only from
    // the call and not from a first step.
    EXPECT_THROW((void)AutoMotion::MoveFrom(nullptr, Vec3(1), 1.0f, nullptr), MissingObjectError);
}

TEST(TransformMotions, ScaleToWithBackOutOvershootsByAboutTenPercentOfTheRange) {
    Scene s;
    s.host.startRoutine(AutoMotion::ScaleTo(s.tr, Vec3(3), 1.0f, EaseType::BackOut, nullptr));
    float peak = 0.0f;
    for (int i = 0; i < 70; ++i) {
        s.t.step();
        peak = std::max(peak, s.tr.localScale().x);
    }
    // The scale runs from 1 to 3, a range of 2, so ten percent beyond the target is 3.2. The
    // tolerance allows for the peak falling between two frames.
    EXPECT_NEAR(peak, 3.0f + 0.1f * 2.0f, 0.01f);
    EXPECT_EQ(s.tr.localScale(), Vec3(3));
}

TEST(TransformMotions, RotateToIsAtHalfTheAngleHalfWay) {
    // With half a second a frame, the first step lands on t = 0.5; the two further frames bring t
    // = 1 and then the exact set.
    Scene s(0.5f);
    const Quat target = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    s.host.startRoutine(AutoMotion::RotateTo(s.tr, target, 1.0f, nullptr));
    s.t.step();
    const Quat half = s.tr.localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::axis(half).y, 1.0f, 1e-5f);
    s.t.step(2);
    EXPECT_EQ(s.tr.localRotation(), target);
}

// A target given in the other hemisphere (the same rotation with every component negated)
// still blends through unit quaternions and ends on the target exactly as given.
TEST(TransformMotions, RotateToEndsExactlyOnATargetOfEitherSign) {
    Scene s(0.1f);
    const Quat target = -glm::angleAxis(glm::radians(120.0f), Vec3(1, 0, 0));
    s.host.startRoutine(AutoMotion::RotateTo(s.tr, target, 0.5f, EaseType::BackInOut, nullptr));
    // Five frames of 0.1 s cover the 0.5 s of eased steps. BackInOut leaves the range 0 to 1 on
    // its way, so the blend must also keep unit length when it goes beyond its ends.
    for (int i = 0; i < 5; ++i) {
        s.t.step();
        EXPECT_NEAR(glm::length(s.tr.localRotation()), 1.0f, 1e-5f) << i;
    }
    s.t.step();
    // Equality compares the components, so the same rotation with its sign flipped would fail
    // here.
    EXPECT_EQ(s.tr.localRotation(), target);
}

TEST(TransformMotions, CurveToPassesTheBezierMidpointAndNeverTheControl) {
    Scene s(0.05f);
    // With the start at the origin, the quadratic curve at t = 0.5 is half the control plus a
    // quarter of the end: (0.5, 1, 0). Its height is 4t(1 - t), which peaks at 1, half the height
    // of the control.
    s.host.startRoutine(AutoMotion::CurveTo(s.tr, Vec3(0, 2, 0), Vec3(2, 0, 0), 1.0f));
    float highest = 0.0f;
    for (int step = 1; step <= 21; ++step) {
        if (step == 10) {  // the step with t = 0.5 was taken in the frame before (steps start in the call)
            EXPECT_NEAR(s.tr.localPosition().x, 0.5f, 1e-5f);
            EXPECT_NEAR(s.tr.localPosition().y, 1.0f, 1e-5f);
        }
        // Read before the step, so that the value written inside startRoutine is included in the
        // maximum.
        highest = std::max(highest, s.tr.localPosition().y);
        s.t.step();
    }
    EXPECT_LE(highest, 1.0f + 1e-5f);
    EXPECT_EQ(s.tr.localPosition(), Vec3(2, 0, 0));
}

TEST(TransformMotions, ShakeStaysWithinItsAmountAndRestoresTheStart) {
    Scene s;
    const Vec3 start(1, 2, 3);
    s.tr.setLocalPosition(start);
    RoutineHandle h = s.host.startRoutine(AutoMotion::Shake(s.tr, Vec3(0.1f, 0.0f, 0.2f), 0.5f));
    int moved = 0;
    Vec3 previous = s.tr.localPosition();
    while (!h.finished()) {
        const Vec3 offset = s.tr.localPosition() - start;
        EXPECT_LE(std::abs(offset.x), 0.1f);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::abs(offset.z), 0.2f);
        // If the shake added its offset to the current position instead of the stored start, the
        // next offset would be near 49 and break the limits above.
        s.tr.setLocalPosition(Vec3(50));  // moved meanwhile: overwritten at the next step
        s.t.step();
        if (s.tr.localPosition() != previous) ++moved;
        previous = s.tr.localPosition();
        // Also ends the test if a shake keeps moving without ever finishing.
        ASSERT_LT(moved, 100);
    }
    // 0.5 s at 1/60 s a frame is about 30 steps, and one of them may be lost to rounding.
    EXPECT_GE(moved, 29);
    EXPECT_EQ(s.tr.localPosition(), start);

    // With no duration the start must be back in place before any frame is stepped.
    s.host.startRoutine(AutoMotion::Shake(s.tr, 0.5f, 0.0f));
    EXPECT_EQ(s.tr.localPosition(), start);
}

// The clock-driven values at chosen clock times: one table for every form.
TEST(ClockMotions, LoopAndWaveFollowTheirSchedules) {
    const auto at = [](double seconds) { return FrameTime{0.0f, seconds, 1}; };
    // The period is 2 s throughout and the optional last argument is a fraction of it. Wave begins
    // each period in the middle: at 4.5 s a quarter has passed, giving the top, 10. Loop rises
    // evenly and jumps back: 5.998 s leaves 1.998 of 2, giving 9.99.
    const struct {
        const char* name;
        std::function<float(const FrameTime&)> value;
        double time;
        float expected;
    } cases[] = {
        {"Wave at a multiple", [](const FrameTime& n) { return AutoMotion::Wave(n, 2, 0, 10); }, 4.0, 5.0f},
        {"Wave a quarter later", [](const FrameTime& n) { return AutoMotion::Wave(n, 2, 0, 10); }, 4.5, 10.0f},
        {"Wave three quarters later", [](const FrameTime& n) { return AutoMotion::Wave(n, 2, 0, 10); }, 5.5, 0.0f},
        {"Wave shifted a quarter", [](const FrameTime& n) { return AutoMotion::Wave(n, 2, 0, 10, 0.25f); }, 2.0, 10.0f},
        {"Loop at a multiple", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, 0, 10); }, 4.0, 0.0f},
        {"Loop half way", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, 0, 10); }, 5.0, 5.0f},
        {"Loop just before the jump", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, 0, 10); }, 5.998, 9.99f},
        {"Loop downwards", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, 10, 0); }, 4.0, 10.0f},
        {"Loop downwards half way", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, 10, 0); }, 4.5, 7.5f},
        {"Loop shifted", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, 0, 10, 0.5f); }, 4.0, 5.0f},
        {"vector Loop", [](const FrameTime& n) { return AutoMotion::Loop(n, 2, Vec3(0), Vec3(10, 20, 0)).y; }, 5.0, 10.0f},
        {"vector Wave stays between", [](const FrameTime& n) { return AutoMotion::Wave(n, 2, Vec3(0), Vec3(10)).x; }, 4.5, 10.0f},
        {"rotation Wave reaches `to`",
         [](const FrameTime& n) {
             const Quat to = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
             return glm::degrees(glm::angle(AutoMotion::Wave(n, 2, Quat(1, 0, 0, 0), to)));
         },
         4.5, 90.0f},
        {"rotation Loop half way",
         [](const FrameTime& n) {
             const Quat to = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
             return glm::degrees(glm::angle(AutoMotion::Loop(n, 2, Quat(1, 0, 0, 0), to)));
         },
         5.0, 45.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.value(at(c.time)), c.expected, 0.01f) << c.name;
}

// Loop and Wave read the clock handed in: the engine's frame time during a frame.
TEST(ClockMotions, FollowTheEngineClockFrameByFrame) {
    TestEngine t(motion_testing::atDelta(0.5f));
    t.step(4);
    // The clock is read back rather than assumed, so the expected value holds whatever time the
    // engine's first frame has.
    const double clock = t->time().time;
    EXPECT_NEAR(AutoMotion::Loop(t->time(), 2, 0, 10), 10.0f * static_cast<float>(std::fmod(clock, 2.0) / 2.0), 1e-4f);
}

}  // namespace
