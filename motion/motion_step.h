// The routine that every AutoMotion except Shake shares: begin, hold, first step, then one step
// per frame by the step rule (eased_step.h).
//
// A Motion is a small value type with three operations, each of which may throw
// MissingObjectError when its target is gone:
//   begin()        reads the property (start); runs inside the starting call
//   apply(float e) writes start + (target - start) * e (or the motion's own blend) for one step
//   finish()       writes the target exactly
// runMotion keeps the Motion, its clock and its curve in the routine's frame. After the first
// step the frame loop steps it every frame without resuming the routine: in a run with the
// motions of its kind and curve started beside it (eased_run.h), or on its own. Nothing is
// allocated per frame or to start a motion: frames and runs come from the routine pool.
#pragma once

#include <type_traits>
#include <utility>

#include "motion/animation_controller.h"
#include "motion/auto_motion.h"
#include "motion/ease.h"
#include "motion/eased_run.h"
#include "motion/eased_step.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"

namespace motion::detail {

enum class Start { immediate, held };

// The object a step works on, or the MissingObjectError that fails the step. The throw sits out
// of line, so a step that finds its target stays a handful of instructions.
template <class T>
[[noreturn, gnu::cold, gnu::noinline]] void throwMissing() {
    throw engine::MissingObjectError(engine::typeNameOf<T>());
}
template <class T>
[[gnu::always_inline]] inline T& targetOf(const engine::Ref<T>& ref) {
    if (T* p = ref.get()) [[likely]]
        return *p;
    throwMissing<T>();
}

// One motion's eased steps, stepped on its own: in the starting call or at the end of the frame
// for the first step, and from the routine's frame (stepEachFrame) when it joins no run.
template <class Motion, class Curve>
struct EasedSteps {
    Motion motion;
    StepClock clock;
    Curve curve;

    EasedSteps(Motion m, float duration, Curve c) : motion(std::move(m)), clock{0.0f, duration}, curve(std::move(c)) {}

    // True when it was the last step.
    bool step(const engine::FrameTime& now) { return easedStep(motion, clock, curve, now.delta); }
};

// The same steps for stepEachFrame, kept in the routine's frame.
template <class Steps>
class OwnFrameSteps final : public engine::FrameSteps {
public:
    explicit OwnFrameSteps(Steps& steps) : steps_(steps) {}
    bool step(const engine::FrameTime& now) override { return steps_.step(now); }

private:
    Steps& steps_;
};

// A Motion whose writes can run outside code (a slider's listeners) declares
// `static constexpr bool callsOut = true`.
template <class Motion>
constexpr bool callsOut() {
    if constexpr (requires { Motion::callsOut; })
        return Motion::callsOut;
    else
        return false;
}

// Motions with a named curve whose writes run no outside code step in runs (eased_run.h): a
// scene's motions of one kind and curve, started one after another, sit side by side and a
// frame steps them in one loop. The others, with a caller's curve or a slider's listeners, step
// one by one (stepEachFrame), so outside code never runs in the middle of a run.
template <class Motion, class Curve>
constexpr bool stepsInRuns = std::is_same_v<Curve, NamedCurve> && !callsOut<Motion>();

// `Curve` is an Easer owned by the routine (a caller's curve) or a NamedCurve (the EaseType
// forms). The steps live in the routine's frame until the first step is done, then go to a
// run or are stepped from the frame; nothing is allocated for them.
template <class Motion, class Curve>
engine::Routine runMotion(Motion motion, float duration, Curve curve, ControllerRef anim, Start kind) {
    EasedSteps<Motion, Curve> steps(std::move(motion), duration, std::move(curve));
    steps.motion.begin();
    engine::FrameTime now;
    if (kind == Start::held) {
        while (AnimationController::holds(anim)) co_await engine::nextFixedStep();
        now = co_await engine::endOfFrame();
    } else {
        now = co_await engine::frameTime();
    }
    if (steps.step(now)) co_return;
    if constexpr (stepsInRuns<Motion, Curve>) {
        RunMember<Motion> member{steps.clock, std::move(steps.motion)};
        co_await engine::stepInRun<EasedRun<Motion>>(steps.curve, member);  // ends in the run
    } else {
        OwnFrameSteps own(steps);
        co_await engine::stepEachFrame(own);
    }
}

// A float field of a component, such as a fader's alpha or a camera's orthographic size; `field`
// is a pointer to a float member of T or of a base of T. The range is worked out at each step
// (the same float operations as keeping it), which keeps the steps object small.
template <class T, auto field>
struct FloatField {
    engine::Ref<T> target;
    float to;
    float start = 0.0f;

    void begin() { start = targetOf(target).*field; }
    void apply(float e) { targetOf(target).*field = start + (to - start) * e; }
    void finish() { targetOf(target).*field = to; }
};

}  // namespace motion::detail
