// The step rule that every AutoMotion except Shake shares, written once.
//
// A Motion is a small value type with three operations, each of which may throw
// MissingObjectError when its target is gone:
//   begin()        reads the property (start) and fixes the range; runs inside the starting call
//   apply(float e) writes start + range * e (or the motion's own blend) for one step
//   finish()       writes the target exactly
// runMotion owns the Motion inside the routine's frame, so a started motion allocates nothing
// per frame.
#pragma once

#include <algorithm>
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
inline float evaluate(const Easer* curve, float t) { return evaluate(*curve, t); }

// `Curve` is an Easer owned by the routine (a caller's curve) or a pointer to a table entry
// (the EaseType forms), which keeps the routine's frame small.
template <class Motion, class Curve>
engine::Routine runMotion(Motion motion, float duration, Curve curve, ControllerRef anim, Start kind) {
    motion.begin();
    engine::FrameTime now;
    if (kind == Start::held) {
        while (AnimationController::holds(anim)) co_await engine::nextFixedStep();
        now = co_await engine::endOfFrame();
    } else {
        now = co_await engine::frameTime();
    }
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed = std::min(elapsed + now.delta, duration);
        motion.apply(evaluate(curve, elapsed / duration));
        now = co_await engine::nextFrame();
    }
    motion.finish();
}

// A float field of a component, such as a fader's alpha or a camera's orthographic size.
template <class T>
struct FloatField {
    engine::Ref<T> target;
    float T::*field;
    float to;
    float start = 0.0f;
    float range = 0.0f;

    void begin() {
        start = target.require().*field;
        range = to - start;
    }
    void apply(float e) { target.require().*field = start + range * e; }
    void finish() { target.require().*field = to; }
};

}  // namespace motion::detail
