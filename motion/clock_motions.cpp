/*
 * Turns the frame's clock into repeating values and builds the two waiting routines. The scalar
 * Loop and Wave do the time arithmetic; their vector and rotation forms ask them for a factor
 * between 0 and 1 and blend with it. Loop and Wave keep no state between calls.
 */
#include <cmath>

#include "motion/auto_motion.h"
#include "motion/blend.h"

namespace motion {

using engine::FrameTime;
using engine::Quat;
using engine::Vec3;

namespace {

constexpr float twoPi = 6.2831855f;

[[nodiscard]] float clockOf(const FrameTime& now) { return static_cast<float>(now.time); }

engine::Routine waitFor(float duration) {
    while (AutoMotion::_myPauseState) co_await engine::nextFixedStep();
    FrameTime now = co_await engine::endOfFrame();
    // The frame whose end was just awaited counts too: with 0.1 s and deltas of 0.04, remaining
    // runs 0.06, 0.02, -0.02, and the wait ends three frames later.
    float remaining = duration;
    while (remaining > 0.0f) {
        remaining -= now.delta;
        now = co_await engine::nextFrame();
    }
}

engine::Routine waitUntilTrue(Predicate predicate) {
    // Inside the coroutine body, this throws when the routine starts, not when WaitUntil is
    // called.
    if (!predicate) throw engine::MissingObjectError("Predicate");
    co_await engine::waitUntil(std::move(predicate));
}

[[nodiscard]] Vec3 blendVector(Vec3 from, Vec3 to, float f) {
    f = std::clamp(f, 0.0f, 1.0f);
    return from * (1.0f - f) + to * f;
}

}  // namespace

engine::Routine AutoMotion::Wait(TransformRef /*transform*/, float duration) { return waitFor(duration); }

engine::Routine AutoMotion::WaitUntil(Predicate predicate) { return waitUntilTrue(std::move(predicate)); }

float AutoMotion::Loop(const FrameTime& now, float duration, float from, float to, float offsetPercent) {
    // The offset is a fraction of the period: 0.25 at time 5 with duration 2 gives p = 2.75, whose
    // fractional part 0.75 is the progress.
    const float p = (clockOf(now) + duration * offsetPercent) / duration;
    return from + (to - from) * (p - std::floor(p));
}

Vec3 AutoMotion::Loop(const FrameTime& now, float duration, Vec3 from, Vec3 to, float offsetPercent) {
    return blendVector(from, to, Loop(now, duration, 0.0f, 1.0f, offsetPercent));
}

Quat AutoMotion::Loop(const FrameTime& now, float duration, Quat from, Quat to, float offsetPercent) {
    return detail::blendRotation(from, to, Loop(now, duration, 0.0f, 1.0f, offsetPercent));
}

float AutoMotion::Wave(const FrameTime& now, float duration, float from, float to, float offsetPercent) {
    // Half the signed swing: from 0 to 10, a quarter period in, the result is 5 + 5 = 10.
    const float h = (to - from) * 0.5f;
    const float phase = (duration * offsetPercent + clockOf(now)) / duration * twoPi;
    return (h + from) + h * std::sin(phase);
}

Vec3 AutoMotion::Wave(const FrameTime& now, float duration, Vec3 from, Vec3 to, float offsetPercent) {
    return blendVector(from, to, Wave(now, duration, 0.0f, 1.0f, offsetPercent));
}

Quat AutoMotion::Wave(const FrameTime& now, float duration, Quat from, Quat to, float offsetPercent) {
    return detail::blendRotation(from, to, Wave(now, duration, 0.0f, 1.0f, offsetPercent));
}

}  // namespace motion
