#include <gtest/gtest.h>

#include <memory>

#include "motion/auto_motion.h"
#include "motion_fixture.h"

using namespace engine;
using motion::AnimationController;
using motion::AutoMotion;
using motion::EaseType;
using motion_testing::Host;
using motion_testing::RecordingCurve;
using testing_support::TestEngine;

namespace {

using Scene = motion_testing::MotionScene;

TEST(MotionFrame, ImmediateFadeWithZeroDurationSetsTheTargetInsideTheStartingCall) {
    Scene s;
    auto& fader = s.target.addComponent<GroupFader>();
    fader.alpha = 0.0f;
    RoutineHandle h = s.host.startRoutine(AutoMotion::TransparencyTo(fader, 1.0f, 0.0f, EaseType::CubeOut));
    EXPECT_EQ(fader.alpha, 1.0f);
    EXPECT_TRUE(h.finished());
}

// A held motion with zero duration moves nothing in the starting call nor in the routine phase
// of its frame, and sets the target at that frame's end.
TEST(MotionFrame, HeldFadeWithZeroDurationSetsTheTargetAtTheEndOfTheFrame) {
    float seenInRoutinePhase = -1.0f;
    Scene s;
    auto& sprite = s.target.addComponent<SpriteRenderer>();
    s.host.startRoutine([](SpriteRenderer& sp, float& seen) -> Routine {
        co_await nextFrame();
        seen = sp.color.a;
    }(sprite, seenInRoutinePhase));
    s.host.startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, 0.0f, EaseType::Linear, nullptr));
    EXPECT_EQ(sprite.color.a, 1.0f);
    s.t.step();
    EXPECT_EQ(seenInRoutinePhase, 1.0f);
    EXPECT_EQ(sprite.color, (Color{1.0f, 1.0f, 1.0f, 0.0f}));
}

// A negative duration is no error: like zero, it sets the target at the first step (inside the
// call for an immediate fade, at the end of the frame for a held one).
TEST(MotionFrame, NegativeDurationSetsTheTargetAtTheFirstStep) {
    Scene s;
    auto& fader = s.target.addComponent<GroupFader>();
    auto& sprite = s.target.addComponent<SpriteRenderer>();
    RoutineHandle immediate = s.host.startRoutine(AutoMotion::TransparencyTo(fader, 0.25f, -1.0f, EaseType::BackOut));
    RoutineHandle held = s.host.startRoutine(AutoMotion::TransparencyTo(sprite, 0.25f, -1.0f, EaseType::BackOut, nullptr));
    EXPECT_EQ(fader.alpha, 0.25f);
    EXPECT_TRUE(immediate.finished());
    EXPECT_EQ(sprite.color.a, 1.0f);
    s.t.step();
    EXPECT_EQ(sprite.color.a, 0.25f);
    EXPECT_TRUE(held.finished());
    EXPECT_TRUE(s.t.log.lines().empty());
}

// Held and immediate motions of one second at 60 fps: about 60 eased steps, the last at t = 1
// exactly, and the exact target one frame later.
TEST(MotionFrame, StepCountAndFrameOfArrival) {
    struct Case {
        const char* name;
        bool held;
    };
    for (const Case c : {Case{"held MoveTo", true}, Case{"immediate CurveTo", false}}) {
        std::vector<float> ts;
        Scene s;
        const RecordingCurve curve{&ts, 0.5f};
        Transform& tr = s.target.transform();
        RoutineHandle h = s.host.startRoutine(c.held ? AutoMotion::MoveTo(tr, Vec3(0, 0, 1), 1.0f, curve, nullptr)
                                                     : AutoMotion::CurveTo(tr, Vec3(0, 0, 0.5f), Vec3(0, 0, 1), 1.0f, curve));
        EXPECT_EQ(ts.size(), c.held ? 0u : 1u) << c.name;
        int frames = 0;
        while (ts.empty() || ts.back() < 1.0f) {
            s.t.step();
            ++frames;
            ASSERT_LT(frames, 200) << c.name;
        }
        EXPECT_EQ(ts.back(), 1.0f) << c.name;
        EXPECT_NEAR(static_cast<int>(ts.size()), 60, 1) << c.name;
        EXPECT_EQ(frames, static_cast<int>(ts.size()) - (c.held ? 0 : 1)) << c.name;
        // The curve's value at t = 1 (the control point on the line keeps the curve straight).
        EXPECT_NEAR(tr.localPosition().z, 0.5f, 1e-6f) << c.name;
        EXPECT_FALSE(h.finished()) << c.name;
        s.t.step();
        EXPECT_EQ(tr.localPosition(), Vec3(0, 0, 1)) << c.name;
        EXPECT_TRUE(h.finished()) << c.name;
    }
}

// Which controllers hold a sprite fade before its first step.
TEST(MotionFrame, OnlyAPresentPausedControllerHolds) {
    enum class Kind { absent, presentPaused, destroyed, unattached, presentClear };
    const struct {
        const char* name;
        Kind kind;
        bool holds;
    } cases[] = {
        {"absent", Kind::absent, false},
        {"present and paused", Kind::presentPaused, true},
        {"destroyed while paused", Kind::destroyed, false},
        {"never attached, paused", Kind::unattached, false},
        {"present, not paused", Kind::presentClear, false},
    };
    for (const auto& c : cases) {
        AnimationController loose;
        Scene s;
        auto& sprite = s.target.addComponent<SpriteRenderer>();
        SceneObject& owner = s.t->createObject("controller");
        auto& anim = owner.addComponent<AnimationController>();
        s.t.step();  // the controller clears pause before its first frame
        anim.pause = c.kind != Kind::presentClear;
        loose.pause = true;
        AnimationController* given = &anim;
        if (c.kind == Kind::absent) given = nullptr;
        if (c.kind == Kind::unattached) given = &loose;
        s.host.startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, 0.0f, EaseType::Linear, given));
        if (c.kind == Kind::destroyed) s.t->destroyNow(owner);
        s.t.step(3);
        EXPECT_EQ(sprite.color.a, c.holds ? 1.0f : 0.0f) << c.name;
    }
}

TEST(MotionFrame, HeldFadeStartsFromTheValueReadAtTheCallAndIgnoresLaterPauses) {
    Scene s;
    auto& sprite = s.target.addComponent<SpriteRenderer>();
    auto& anim = s.t->createObject("controller").addComponent<AnimationController>();
    s.t.step();
    anim.pause = true;
    s.host.startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, 1.0f, EaseType::Linear, &anim));
    sprite.color.a = 0.25f;  // written by someone else during the hold
    s.t.step(10);
    EXPECT_EQ(sprite.color.a, 0.25f);
    anim.pause = false;
    s.t.step();  // the hold ends at this frame's fixed step; the first step at its end
    EXPECT_NEAR(sprite.color.a, 1.0f - 1.0f / 60.0f, 1e-5f);
    anim.pause = true;  // too late: the fade no longer looks
    s.t.step(60);
    EXPECT_EQ(sprite.color.a, 0.0f);
}

// A controller placed paused in a scene is cleared before its first frame, and from then on a
// motion given it is not held.
TEST(MotionFrame, ControllerClearsPauseBeforeItsFirstFrame) {
    Scene s;
    auto& sprite = s.target.addComponent<SpriteRenderer>();
    auto& anim = s.t->createObject("controller").addComponent<AnimationController>();
    anim.pause = true;
    EXPECT_TRUE(anim.pause);
    s.t.step();
    EXPECT_FALSE(anim.pause);
    s.host.startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, 0.0f, EaseType::Linear, &anim));
    s.t.step();
    EXPECT_EQ(sprite.color.a, 0.0f);
}

// Stopping the motion's component mid-way, by any of the three ways, leaves the property where
// the last step put it: the exact set to the target never happens.
TEST(MotionFrame, AStoppedMotionLeavesItsPropertyWhereItStood) {
    enum class Stop { stopAll, disable, destroy };
    const struct {
        const char* name;
        Stop how;
    } cases[] = {{"stopAllRoutines", Stop::stopAll}, {"disabled", Stop::disable}, {"destroyed", Stop::destroy}};
    for (const auto& c : cases) {
        Scene s;
        auto& fader = s.target.addComponent<GroupFader>();
        auto& sprite = s.target.addComponent<SpriteRenderer>();
        SceneObject& other = s.t->createObject("other");
        auto& bystander = other.addComponent<Host>();
        s.host.startRoutine(AutoMotion::TransparencyTo(fader, 0.0f, 1.0f, EaseType::Linear));
        s.host.startRoutine(AutoMotion::TransparencyTo(sprite, 0.0f, 1.0f, EaseType::Linear, nullptr));
        s.host.startRoutine(AutoMotion::MoveTo(s.target.transform(), Vec3(0, 0, 1), 1.0f));
        auto& label = s.target.addComponent<UiTextLabel>();
        bystander.startRoutine(AutoMotion::TransparencyTo(label, 0.0f, 1.5f, EaseType::Linear));
        s.t.step(30);
        const float alpha = fader.alpha;
        const float spriteAlpha = sprite.color.a;
        const float z = s.target.transform().localPosition().z;
        EXPECT_GT(alpha, 0.0f) << c.name;
        EXPECT_LT(alpha, 1.0f) << c.name;
        switch (c.how) {
            case Stop::stopAll: s.host.stopAllRoutines(); break;
            case Stop::disable: s.host.setEnabled(false); break;
            case Stop::destroy: s.t->destroyNow(s.host); break;
        }
        EXPECT_GT(label.color.a, 0.0f) << c.name;
        s.t.step(70);
        EXPECT_EQ(fader.alpha, alpha) << c.name;
        EXPECT_EQ(sprite.color.a, spriteAlpha) << c.name;
        EXPECT_EQ(s.target.transform().localPosition().z, z) << c.name;
        EXPECT_EQ(label.color.a, 0.0f) << c.name;  // another component's motion went on
        EXPECT_TRUE(s.t.log.lines().empty()) << c.name;
    }
}

TEST(Fades, OnlyAlphaMovesAndTheRestOfTheColourIsKept) {
    Scene s;
    auto& label = s.target.addComponent<UiTextLabel>();
    label.color = Color::red;
    s.host.startRoutine(AutoMotion::TransparencyTo(label, 0.0f, 0.5f, EaseType::CubeOut));
    label.color.g = 0.7f;  // overwritten at the next step
    s.t.step(2);
    EXPECT_EQ(label.color.g, 0.0f);
    s.t.step(60);
    EXPECT_EQ(label.color, (Color{1.0f, 0.0f, 0.0f, 0.0f}));
}

// The renderer form gives every material the first material's colour, and only this object's
// own copies change.
TEST(Fades, RendererFadeTintsEveryOwnMaterialWithTheFirstMaterialsColour) {
    Scene s;
    Material white;
    Material red;
    red.color = Color::red;
    auto& renderer = s.target.addComponent<Renderer>();
    renderer.setMaterials({white, red});
    auto& other = s.t->createObject("other").addComponent<Renderer>();
    other.setMaterial(red);
    s.host.startRoutine(AutoMotion::TransparencyTo(s.target.transform(), 0.0f, 1.0f, EaseType::Linear, nullptr));
    s.t.step();
    ASSERT_EQ(renderer.materials().size(), 2u);
    for (const Material& m : renderer.materials()) {
        EXPECT_EQ(m.color.r, 1.0f);
        EXPECT_EQ(m.color.g, 1.0f);
        EXPECT_NEAR(m.color.a, 1.0f - 1.0f / 60.0f, 1e-5f);
    }
    s.t.step(61);
    EXPECT_EQ(renderer.materials()[1].color, (Color{1.0f, 1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(other.material().color, Color::red);
    EXPECT_EQ(red.color, Color::red);
}

// Every fade form, held or immediate, ends on the exact target.
TEST(Fades, EveryTargetKindEndsOnTheTarget) {
    Scene s;
    SceneObject& o = s.target;
    auto& fader = o.addComponent<GroupFader>();
    auto& sprite = o.addComponent<SpriteRenderer>();
    auto& image = o.addComponent<UiImage>();
    auto& label = o.addComponent<UiTextLabel>();
    auto& renderer = o.addComponent<Renderer>();
    renderer.setMaterial(Material{});
    auto& mesh = o.addComponent<TextMesh>();
    auto& label3d = o.addComponent<TextLabel3D>();
    auto& rich = o.addComponent<UiRichLabel>();
    auto& camera = o.addComponent<Camera>();
    camera.backgroundColor.a = 1.0f;
    const EaseType ease = EaseType::BackInOut;
    for (Routine& r : [&] {
             std::vector<Routine> v;
             v.push_back(AutoMotion::TransparencyTo(fader, 0.2f, 0.3f, ease));
             v.push_back(AutoMotion::TransparencyTo(sprite, 0.2f, 0.3f, ease, nullptr));
             v.push_back(AutoMotion::TransparencyTo(image, 0.2f, 0.3f, ease));
             v.push_back(AutoMotion::TransparencyTo(label, 0.2f, 0.3f, ease));
             v.push_back(AutoMotion::TransparencyTo(o.transform(), 0.2f, 0.3f, ease, nullptr));
             v.push_back(AutoMotion::TransparencyTo(mesh, 0.2f, 0.3f, ease, nullptr));
             v.push_back(AutoMotion::TransparencyTo(label3d, 0.2f, 0.3f, ease, nullptr));
             v.push_back(AutoMotion::TransparencyTo(rich, 0.2f, 0.3f, ease, nullptr));
             v.push_back(AutoMotion::TransparencyTo(camera, 0.2f, 0.3f, ease, nullptr));
             return v;
         }())
        s.host.startRoutine(std::move(r));
    s.t.step(25);
    for (float a : {fader.alpha, sprite.color.a, image.color.a, label.color.a, renderer.material().color.a,
                    mesh.color.a, label3d.color.a, rich.color.a, camera.backgroundColor.a})
        EXPECT_EQ(a, 0.2f);
    EXPECT_EQ(s.t->scheduler().liveCount(), 0u);
}

// Two fades of one sprite started in one frame: the later one writes last while both run, and
// the earlier one takes over once the later has ended.
TEST(Fades, TheLastStartedOfTwoFadesOfOnePropertyWins) {
    Scene s;
    auto& both = s.target.addComponent<SpriteRenderer>();
    auto& onlyFirst = s.t->createObject("a").addComponent<SpriteRenderer>();
    auto& onlySecond = s.t->createObject("b").addComponent<SpriteRenderer>();
    for (SpriteRenderer* f : {&both, &onlyFirst, &onlySecond}) f->color.a = 0.5f;
    s.host.startRoutine(AutoMotion::TransparencyTo(both, 0.0f, 1.0f, EaseType::Linear, nullptr));
    s.host.startRoutine(AutoMotion::TransparencyTo(both, 1.0f, 0.5f, EaseType::Linear, nullptr));
    s.host.startRoutine(AutoMotion::TransparencyTo(onlyFirst, 0.0f, 1.0f, EaseType::Linear, nullptr));
    s.host.startRoutine(AutoMotion::TransparencyTo(onlySecond, 1.0f, 0.5f, EaseType::Linear, nullptr));
    for (int frame = 1; frame <= 31; ++frame) {
        s.t.step();
        EXPECT_EQ(both.color.a, onlySecond.color.a) << frame;
    }
    s.t.step(2);
    EXPECT_EQ(onlySecond.color.a, 1.0f);
    EXPECT_EQ(both.color.a, onlyFirst.color.a);
    EXPECT_LT(both.color.a, 0.5f);
}

TEST(Waits, WaitUntilCallsThePredicateOncePerFrameUntilItHolds) {
    int calls = 0;
    int readyAtCall = 1;
    TestEngine t;
    Host& host = t->createObject("host").addComponent<Host>();
    RoutineHandle at = host.startRoutine(AutoMotion::WaitUntil([&] { return ++calls >= readyAtCall; }));
    EXPECT_TRUE(at.finished());
    EXPECT_EQ(calls, 1);
    t.step(3);
    EXPECT_EQ(calls, 1);

    calls = 0;
    readyAtCall = 4;
    RoutineHandle later = host.startRoutine(AutoMotion::WaitUntil([&] { return ++calls >= readyAtCall; }));
    t.step(2);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(later.finished());
    t.step(5);
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(later.finished());
}

TEST(Waits, WaitEndsAtTheEndOfItsFrameForZeroAndCountsDeltasOtherwise) {
    TestEngine t;
    t.setDelta(0.25f);  // exact in binary, and several fixed-rate steps per frame
    Host& host = t->createObject("host").addComponent<Host>();
    SceneObject& o = t->createObject("o");
    RoutineHandle zero = host.startRoutine(AutoMotion::Wait(o.transform(), 0.0f));
    RoutineHandle half = host.startRoutine(AutoMotion::Wait(nullptr, 0.5f));
    EXPECT_FALSE(zero.finished());
    t.step();
    EXPECT_TRUE(zero.finished());
    // 0.25 is counted off at the end of frame 1 and again in frame 2; the wait ends in frame 3.
    t.step();
    EXPECT_FALSE(half.finished());
    t.step();
    EXPECT_TRUE(half.finished());

    AutoMotion::_myPauseState = true;
    RoutineHandle held = host.startRoutine(AutoMotion::Wait(nullptr, 0.0f));
    t.step(5);
    EXPECT_FALSE(held.finished());
    AutoMotion::_myPauseState = false;
    t.step();
    EXPECT_TRUE(held.finished());
}

// A step whose target, renderer, curve or predicate is missing ends that routine with one log
// line; a fade running beside it is not disturbed.
TEST(MotionFailures, AMissingPartEndsOnlyThatRoutineWithOneLogLine) {
    const struct {
        const char* name;
        std::function<Routine(SceneObject& doomed)> make;
    } cases[] = {
        {"fader destroyed mid-fade",
         [](SceneObject& d) { return AutoMotion::TransparencyTo(d.addComponent<GroupFader>(), 0.0f, 1.0f, EaseType::Linear); }},
        {"object without a renderer",
         [](SceneObject& d) { return AutoMotion::TransparencyTo(d.transform(), 0.0f, 1.0f, EaseType::Linear, nullptr); }},
        {"no curve", [](SceneObject& d) { return AutoMotion::MoveTo(d.transform(), Vec3(1), 1.0f, nullptr, nullptr); }},
        {"no predicate", [](SceneObject&) { return AutoMotion::WaitUntil(nullptr); }},
        {"no slider", [](SceneObject&) { return AutoMotion::ProgressTo(nullptr, 1.0f, 1.0f, EaseType::Linear); }},
        {"transform destroyed mid-move", [](SceneObject& d) { return AutoMotion::MoveTo(d.transform(), Vec3(1), 1.0f); }},
    };
    for (const auto& c : cases) {
        Scene s;
        auto& healthy = s.target.addComponent<GroupFader>();
        SceneObject& doomed = s.t->createObject("doomed");
        s.host.startRoutine(AutoMotion::TransparencyTo(healthy, 0.0f, 0.5f, EaseType::Linear));
        s.host.startRoutine(c.make(doomed));
        s.t.step(3);
        s.t->destroyNow(doomed);
        s.t.step(40);
        EXPECT_EQ(motion_testing::errorLines(s.t.log), 1) << c.name;
        EXPECT_EQ(s.t.log.lines().size(), 1u) << c.name;
        EXPECT_EQ(healthy.alpha, 0.0f) << c.name;
    }
}

}  // namespace
