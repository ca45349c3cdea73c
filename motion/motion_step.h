// The step rule that every AutoMotion except Shake shares, written once.
//
// A Motion is a small value type with three operations, each of which may throw
// MissingObjectError when its target is gone:
//   begin()        reads the property (start); runs inside the starting call
//   apply(float e) writes start + (target - start) * e (or the motion's own blend) for one step
//   finish()       writes the target exactly
// runMotion keeps the Motion in a steps object allocated once, when the motion starts; the
// frame loop steps that object every frame without resuming the routine, and nothing is
// allocated per frame.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include "motion/animation_controller.h"
#include "motion/auto_motion.h"
#include "motion/ease.h"
#include "platform/engine/entity.h"
#include "platform/engine/routine.h"

namespace motion::detail {

enum class Start { immediate, held };

inline float evaluate(const Easer& curve, float t) {
    if (!curve) throw engine::MissingObjectError("Easer");
    return curve(t);
}
// The table entries are filled before any motion can start and never emptied.
inline float evaluate(const Easer* curve, float t) { return (*curve)(t); }

// One motion's eased steps, done by the frame loop while the motion's routine stays suspended.
// A step with time left adds the frame's delta (up to the duration) and applies the curve at
// elapsed / duration; a step with no time left ends the stepping, so the exact target is written
// one frame after the last eased step (and at the first step when the duration is zero).
template <class Motion, class Curve>
class EasedSteps final : public engine::FrameSteps {
public:
    EasedSteps(Motion m, float duration, Curve curve)
        : motion(std::move(m)), duration_(duration), curve_(std::move(curve)) {}

    bool step(const engine::FrameTime& now) override {
        if (!(elapsed_ < duration_)) return true;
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

// `Curve` is an Easer owned by the routine (a caller's curve) or a pointer to a table entry
// (the EaseType forms), which keeps the routine's frame small.
template <class Motion, class Curve>
engine::Routine runMotion(Motion motion, float duration, Curve curve, ControllerRef anim, Start kind) {
    const std::unique_ptr<EasedSteps<Motion, Curve>> owned(
        new EasedSteps<Motion, Curve>(std::move(motion), duration, std::move(curve)));
    EasedSteps<Motion, Curve>& steps = *owned;
    steps.motion.begin();
    engine::FrameTime now;
    if (kind == Start::held) {
        while (AnimationController::holds(anim)) co_await engine::nextFixedStep();
        now = co_await engine::endOfFrame();
    } else {
        now = co_await engine::frameTime();
    }
    if (!steps.step(now)) co_await engine::stepEachFrame(steps);
    steps.motion.finish();
}

// A float field of a component, such as a fader's alpha or a camera's orthographic size. The
// range is worked out at each step (the same float operations as keeping it), which keeps the
// steps object of a fade within one cache line.
template <class T>
struct FloatField {
    engine::Ref<T> target;
    float T::*field;
    float to;
    float start = 0.0f;

    void begin() { start = target.require().*field; }
    void apply(float e) { target.require().*field = start + (to - start) * e; }
    void finish() { target.require().*field = to; }
};

}  // namespace motion::detail
