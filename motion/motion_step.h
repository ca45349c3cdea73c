// The step rule that every AutoMotion except Shake shares, written once.
//
// A Motion is a small value type with three operations, each of which may throw
// MissingObjectError when its target is gone:
//   begin()        reads the property (start); runs inside the starting call
//   apply(float e) writes start + (target - start) * e (or the motion's own blend) for one step
//   finish()       writes the target exactly
// runMotion keeps the Motion in a steps value in the routine's frame; after the first step the
// frame loop steps it every frame without resuming the routine, and nothing is allocated per
// frame or to start a motion (frames and runs come from the routine pool).
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>

#include "motion/animation_controller.h"
#include "motion/auto_motion.h"
#include "motion/curve_formulas.h"
#include "motion/ease.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"
#include "platform/engine/step_run.h"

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

inline float evaluate(const Easer& curve, float t) {
    if (!curve) throw engine::MissingObjectError("Easer");
    return curve(t);
}
// A curve named by an EaseType: its formula, evaluated inline. The same value, bit for bit, as
// the table entry FromType names (see curve_formulas.h), without a call through the table.
struct NamedCurve {
    EaseType type;
};
[[gnu::always_inline]] inline float evaluate(NamedCurve curve, float t) { return curves::evaluate(curve.type, t); }

// One motion's eased steps, done by the frame loop while the motion's routine stays suspended.
// A step with time left adds the frame's delta (up to the duration), applies the curve at
// elapsed / duration and returns false; a step with no time left writes the target exactly and
// returns true: one frame after the last eased step, and at the first step when the duration
// is zero.
template <class Motion, class Curve>
class EasedSteps {
public:
    EasedSteps(Motion m, float duration, Curve curve)
        : motion(std::move(m)), duration_(duration), curve_(std::move(curve)) {}

    [[gnu::always_inline]] bool step(const engine::FrameTime& now) {
        if (!(elapsed_ < duration_)) {
            motion.finish();
            return true;
        }
        elapsed_ = std::min(elapsed_ + now.delta, duration_);
        motion.apply(evaluate(curve_, elapsed_ / duration_));
        return false;
    }

    Motion motion;

private:
    float elapsed_ = 0.0f;
    float duration_;
    Curve curve_;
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

// Motions with a named curve whose steps call no outside code step in runs (step_run.h): those
// of a scene's motions started one after another sit side by side and a frame steps them in one
// loop. The others, a caller's curve or a slider's listeners, step one by one (stepEachFrame),
// so outside code never runs in the middle of a run.
template <class Motion, class Curve>
constexpr bool stepsInRuns = std::is_same_v<Curve, NamedCurve> && !callsOut<Motion>();

// `Curve` is an Easer owned by the routine (a caller's curve) or a NamedCurve (the EaseType
// forms). The steps live in the routine's frame until they join a run; nothing else is
// allocated for them.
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
        co_await engine::stepInRun(steps);  // the routine ends in the run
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
