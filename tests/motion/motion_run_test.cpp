// Motions of one kind and curve started one after another step together in runs; these tests
// hold what that must not change: every motion's values, the order of writes across kinds of
// motion, failures and stops of single motions in the middle of a run.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "motion/auto_motion.h"
#include "motion_fixture.h"

using namespace engine;
using motion::AutoMotion;
using motion::Ease;
using motion::EaseType;
using motion_testing::Host;

namespace {

// The motion scene at 0.02 s a frame, its moved objects children of the target.
struct Scene : motion_testing::MotionScene {
    Scene() : MotionScene(0.02f) {}
    SceneObject& add(const char* name) { return target.createChild(name); }
};

bool sameBits(Vec3 a, Vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

// For every curve, a move named by its EaseType (stepped in a run with the moves beside it)
// writes, frame by frame, exactly what the same move given the table entry as its Easer writes.
TEST(MotionRuns, EaseTypeMotionsWriteWhatTheirTableEntryWritesBitForBit) {
    Scene s;
    std::vector<SceneObject*> named;
    std::vector<SceneObject*> given;
    for (int type = 0; type < 20; ++type) {
        const auto ease = static_cast<EaseType>(type);
        for (int copy = 0; copy < 3; ++copy) {
            named.push_back(&s.add("named"));
            given.push_back(&s.add("given"));
            const Vec3 to(1.0f + static_cast<float>(copy), -2.0f, 0.3f);
            s.host.startRoutine(AutoMotion::MoveTo(named.back()->transform(), to, 0.5f + 0.1f * copy, ease, nullptr));
            s.host.startRoutine(AutoMotion::MoveTo(given.back()->transform(), to, 0.5f + 0.1f * copy, Ease::FromType(ease), nullptr));
        }
    }
    for (int frame = 0; frame <= 40; ++frame) {
        for (std::size_t i = 0; i < named.size(); ++i)
            ASSERT_TRUE(sameBits(named[i]->transform().localPosition(), given[i]->transform().localPosition()))
                << "curve " << i / 3 << ", frame " << frame;
        s.t.step();
    }
    EXPECT_EQ(s.t->scheduler().liveCount(), 0u);
}

// Curves on one position, stepped in runs of two kinds and on their own, started in turns: while
// they run, the position is what the last one started writes, the value that the same motion
// alone on an object of its own writes.
TEST(MotionRuns, OfMotionsOnOnePositionTheLastStartedWritesLastAcrossKindsAndRuns) {
    using Start = std::function<Routine(Transform&)>;
    const std::vector<Start> starts = {
        [](Transform& t) { return AutoMotion::CurveTo(t, Vec3(0, 4, 0), Vec3(4, 0, 0), 0.6f, EaseType::CubeOut); },
        [](Transform& t) { return AutoMotion::CurveTo(t, Vec3(0, 4, 0), Vec3(4, 0, 0), 0.6f, EaseType::CubeOut); },
        [](Transform& t) { return AutoMotion::CurveTo(t, Vec3(1, 1, 1), Vec3(-3, 0, 0), 0.5f, Ease::QuadIn); },
        [](Transform& t) { return AutoMotion::CurveTo(t, Vec3(0, 4, 0), Vec3(0, 0, 4), 0.4f, EaseType::CubeOut); },
        [](Transform& t) { return AutoMotion::CurveTo(t, Vec3(2, 0, 2), Vec3(0, 5, 0), 0.3f, EaseType::CubeInOut); },
    };
    Scene s;
    SceneObject& shared = s.add("shared");
    std::vector<SceneObject*> alone;
    for (const Start& start : starts) {
        // Each one begins where the ones before left the position.
        alone.push_back(&s.add("alone"));
        alone.back()->transform().setLocalPosition(shared.transform().localPosition());
        s.host.startRoutine(start(shared.transform()));
        s.host.startRoutine(start(alone.back()->transform()));
    }
    // The last one started ends first (0.3 s); once its exact set is done, the one started
    // before it writes last.
    for (int frame = 1; frame <= 14; ++frame) {
        s.t.step();
        EXPECT_TRUE(sameBits(shared.transform().localPosition(), alone[4]->transform().localPosition())) << frame;
    }
    s.t.step(3);
    EXPECT_TRUE(sameBits(shared.transform().localPosition(), alone[3]->transform().localPosition()));
    EXPECT_TRUE(sameBits(alone[4]->transform().localPosition(), Vec3(0, 5, 0)));
}

// Held moves join their runs at the end of the frame: a held move started after an immediate
// curve still writes after it, and both keep their own values.
TEST(MotionRuns, HeldMovesStepAfterTheCurvesOfTheirFrame) {
    Scene s;
    SceneObject& shared = s.add("shared");
    SceneObject& curveAlone = s.add("curve");
    SceneObject& moveAlone = s.add("move");
    for (Transform* t : {&shared.transform(), &curveAlone.transform()})
        s.host.startRoutine(AutoMotion::CurveTo(*t, Vec3(0, 2, 0), Vec3(2, 0, 0), 1.0f, EaseType::Linear));
    moveAlone.transform().setLocalPosition(shared.transform().localPosition());
    for (Transform* t : {&shared.transform(), &moveAlone.transform()})
        s.host.startRoutine(AutoMotion::MoveTo(*t, Vec3(0, 0, 3), 1.0f, EaseType::CubeOut, nullptr));
    for (int frame = 1; frame <= 20; ++frame) {
        s.t.step();
        EXPECT_TRUE(sameBits(shared.transform().localPosition(), moveAlone.transform().localPosition())) << frame;
    }
    EXPECT_NE(curveAlone.transform().localPosition(), moveAlone.transform().localPosition());
}

// In a run of fades, a fader destroyed mid-way fails only its own fade, with one log line; the
// fades before and after it in the run arrive, and so do those started in the frames after.
TEST(MotionRuns, AMissingTargetInTheMiddleOfARunFailsOnlyItsOwnMotion) {
    Scene s;
    std::vector<GroupFader*> faders;
    for (int i = 0; i < 9; ++i) {
        faders.push_back(&s.add("fader").addComponent<GroupFader>());
        s.host.startRoutine(AutoMotion::TransparencyTo(*faders.back(), 0.0f, 0.5f, EaseType::CubeOut));
    }
    s.t.step(5);
    SceneObject& doomed = faders[4]->object();
    s.t->destroyNow(doomed);
    GroupFader& late = s.add("late").addComponent<GroupFader>();
    s.host.startRoutine(AutoMotion::TransparencyTo(late, 0.0f, 0.5f, EaseType::CubeOut));
    s.t.step(30);
    EXPECT_EQ(motion_testing::errorLines(s.t.log), 1);
    EXPECT_EQ(s.t.log.lines().size(), 1u);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8}) EXPECT_EQ(faders[static_cast<std::size_t>(i)]->alpha, 0.0f) << i;
    EXPECT_EQ(late.alpha, 0.0f);
    EXPECT_EQ(s.t->scheduler().liveCount(), 0u);
}

// Stopping the routines of one of two hosts whose fades alternate in one run leaves those fades
// where they stood; the other host's fades arrive.
TEST(MotionRuns, StoppedMotionsLeaveTheirRunAndTheRestGoOn) {
    Scene s;
    Host& other = s.t->createObject("other").addComponent<Host>();
    std::vector<GroupFader*> faders;
    for (int i = 0; i < 10; ++i) {
        faders.push_back(&s.add("fader").addComponent<GroupFader>());
        Host& owner = i % 2 == 0 ? s.host : other;
        owner.startRoutine(AutoMotion::TransparencyTo(*faders.back(), 0.0f, 0.5f, EaseType::Linear));
    }
    s.t.step(10);
    s.host.stopAllRoutines();
    const float stood = faders[0]->alpha;
    EXPECT_GT(stood, 0.0f);
    s.t.step(30);
    for (std::size_t i = 0; i < faders.size(); ++i) EXPECT_EQ(faders[i]->alpha, i % 2 == 0 ? stood : 0.0f) << i;
    EXPECT_EQ(s.t->scheduler().liveCount(), 0u);
    EXPECT_TRUE(s.t.log.lines().empty());
}

}  // namespace
