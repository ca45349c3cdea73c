// Runs of eased motions (platform/engine/step_run.h): motions of one kind and one named curve,
// started one after another, side by side in one block and stepped in one loop per frame.
//
// Each member makes exactly the steps it would make on its own (eased_step.h), in its own place
// among the next-frame waits: a member whose step was its last, or threw (its target is gone),
// has its routine ended right there, before the next member steps. Motions whose writes run
// outside code never join a run (see stepsInRuns in motion_step.h).
#pragma once

#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

#include "motion/eased_step.h"
#include "platform/engine/routine.h"
#include "platform/engine/step_run.h"

namespace motion::detail {

// What a motion hands over to its run: its clock and the motion itself.
template <class Motion>
struct RunMember {
    StepClock clock;
    Motion motion;
};

// The run keeps the curve once for all its members.
template <class Motion>
using EasedRunBase = engine::StepRunOf<RunMember<Motion>, engine::runCapacity(sizeof(RunMember<Motion>), 0, 8)>;

template <class Motion>
class EasedRun final : public EasedRunBase<Motion> {
public:
    explicit EasedRun(NamedCurve curve) : EasedRunBase<Motion>(kind(curve)), curve_(curve) {}

    [[nodiscard]] static const void* kind(NamedCurve curve) { return &kinds_[static_cast<int>(curve.type)]; }

    std::uint32_t stepFrom(std::uint32_t i, const engine::FrameTime& now, std::exception_ptr& error) override {
        return this->allIn() ? stepAll<true>(i, now.delta, error) : stepAll<false>(i, now.delta, error);
    }

private:
    // Steps the members from i on; with allIn, no member has left and none is looked up in the
    // bits of those still in (nothing else changes those bits while the loop runs). That loop,
    // the one of every frame of motions that all still run, has the curve's formula inline.
    template <bool allIn>
    std::uint32_t stepAll(std::uint32_t i, float delta, std::exception_ptr& error) {
        const std::conditional_t<allIn, InlineCurve, NamedCurve> curve{curve_};
        const std::uint32_t end = this->size();
        const std::uint64_t* inBits = this->inBits();
        std::uint64_t in = allIn ? 0 : inBits[i / 64] >> (i % 64);
        try {
            for (; i < end; ++i, in >>= 1) {
                if (!allIn) {
                    if (i % 64 == 0) in = inBits[i / 64];
                    if (!(in & 1)) continue;
                }
                RunMember<Motion>& m = this->member(i);
                if (easedStep(m.motion, m.clock, curve, delta)) return i;
            }
        } catch (...) {
            error = std::current_exception();
        }
        return i;
    }

    static constexpr char kinds_[20] = {};  // one kind per curve

    NamedCurve curve_;
};

}  // namespace motion::detail
