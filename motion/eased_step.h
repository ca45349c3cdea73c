// One step of the step rule that every eased motion shares, written once: how elapsed time
// moves, how the curve is reached, and when the last step comes.
//
// A step with time left moves `elapsed` towards `duration` by the frame's delta, never past it,
// evaluates the curve at t = elapsed / duration and has the motion write start + range * e; so
// the last eased step uses t = 1 exactly. The step after it finds no time left and has the
// motion write its target exactly: one frame after the step with t = 1, and at the first step
// when the duration is zero or less. A motion steps this way on its own (motion_step.h) or in a
// run with others of its kind (eased_run.h).
#pragma once

#include <algorithm>

#include "motion/curve_formulas.h"
#include "motion/ease.h"
#include "platform/engine/entity.h"

namespace motion::detail {

struct StepClock {
    float elapsed = 0.0f;
    float duration = 0.0f;

    // Moves elapsed on for one step and returns true; false when no time is left, leaving it.
    [[gnu::always_inline]] bool tick(float delta) {
        if (!(elapsed < duration)) return false;
        elapsed = std::min(elapsed + delta, duration);
        return true;
    }
    [[nodiscard]] float t() const { return elapsed / duration; }
};

// A caller's curve; a missing one fails the step that would call it.
inline float evaluate(const Easer& curve, float t) {
    if (!curve) throw engine::MissingObjectError("Easer");
    return curve(t);
}

// A curve named by an EaseType: its formula, the same value, bit for bit, as the table entry
// FromType names (see curve_formulas.h), without a call through the table.
struct NamedCurve {
    EaseType type;  // one of the twenty: any other value names Linear, as FromType does
    constexpr NamedCurve(EaseType t)
        : type(t >= EaseType::Linear && t <= EaseType::ElasticInOut ? t : EaseType::Linear) {}
};
inline float evaluate(NamedCurve curve, float t) { return curves::valueOf(curve.type, t); }

// The same curve with its formula inline where that is cheap, for the loop that steps a run.
struct InlineCurve {
    NamedCurve curve;
};
[[gnu::always_inline]] inline float evaluate(InlineCurve c, float t) {
    return curves::evaluateCheapInline(c.curve.type, t);
}

// One step of `motion`: true when it was the last (the exact write of the target).
template <class Motion, class Curve>
[[gnu::always_inline]] inline bool easedStep(Motion& motion, StepClock& clock, const Curve& curve, float delta) {
    if (!clock.tick(delta)) {
        motion.finish();
        return true;
    }
    motion.apply(evaluate(curve, clock.t()));
    return false;
}

}  // namespace motion::detail
