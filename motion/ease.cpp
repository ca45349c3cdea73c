#include "motion/ease.h"

#include <cmath>

namespace motion {

namespace {

// Single-precision roundings of pi / 2, pi and 2 pi.
constexpr float halfPi = 1.5707964f;
constexpr float pi = 3.1415927f;
constexpr float twoPi = 6.2831855f;
// Back overshoot s = 1.70158: BackIn is t^2 ((s + 1) t - s).
constexpr float backSPlusOne = 2.70158f;
constexpr float backS = 1.70158f;
// Elastic period and its quarter, the phase shift.
constexpr float elasticPeriod = 0.3f;
constexpr float elasticShift = 0.075f;

// t <= 0.5 runs `in` over the first half, the rest runs `out` over the second.
float inOut(const Easer& in, const Easer& out, float t) {
    if (t <= 0.5f) return 0.5f * in(t + t);
    return 0.5f * out(t + t - 1.0f) + 0.5f;
}

}  // namespace

// Declaration order: each composite entry refers only to entries by name at evaluation time.
const Easer Ease::Linear = [](float t) { return t; };
const Easer Ease::QuadIn = [](float t) { return t * t; };
const Easer Ease::QuadOut = [](float t) { return 1.0f - Ease::QuadIn(1.0f - t); };
const Easer Ease::QuadInOut = [](float t) { return inOut(Ease::QuadIn, Ease::QuadOut, t); };
const Easer Ease::CubeIn = [](float t) { return t * t * t; };
const Easer Ease::CubeOut = [](float t) { return 1.0f - Ease::CubeIn(1.0f - t); };
const Easer Ease::CubeInOut = [](float t) { return inOut(Ease::CubeIn, Ease::CubeOut, t); };
const Easer Ease::BackIn = [](float t) { return t * t * (backSPlusOne * t - backS); };
const Easer Ease::BackOut = [](float t) { return 1.0f - Ease::BackIn(1.0f - t); };
const Easer Ease::BackInOut = [](float t) { return inOut(Ease::BackIn, Ease::BackOut, t); };
const Easer Ease::ExpoIn = [](float t) { return std::exp2(10.0f * (t - 1.0f)); };
const Easer Ease::ExpoOut = [](float t) { return 1.0f - Ease::ExpoIn(1.0f - t); };
const Easer Ease::ExpoInOut = [](float t) { return inOut(Ease::ExpoIn, Ease::ExpoOut, t); };
const Easer Ease::SineIn = [](float t) { return 1.0f - std::cos(t * halfPi); };
const Easer Ease::SineOut = [](float t) { return std::sin(t * halfPi); };
const Easer Ease::SineInOut = [](float t) { return 0.5f - 0.5f * std::cos(t * pi); };
const Easer Ease::ElasticIn = [](float t) { return 1.0f - Ease::ElasticOut(1.0f - t); };
const Easer Ease::ElasticOut = [](float t) {
    return std::exp2(-10.0f * t) * std::sin((t - elasticShift) * twoPi / elasticPeriod) + 1.0f;
};
const Easer Ease::ElasticOut1 = [](float t) {
    return std::exp2(-10.0f * t) * std::sin((t - elasticShift) * twoPi) + 1.0f;
};
const Easer Ease::ElasticInOut = [](float t) { return inOut(Ease::ElasticIn, Ease::ElasticOut, t); };

const Easer& Ease::FromType(EaseType type) {
    switch (type) {
        case EaseType::QuadIn: return QuadIn;
        case EaseType::QuadOut: return QuadOut;
        case EaseType::QuadInOut: return QuadInOut;
        case EaseType::CubeIn: return CubeIn;
        case EaseType::CubeOut: return CubeOut;
        case EaseType::CubeInOut: return CubeInOut;
        case EaseType::BackIn: return BackIn;
        case EaseType::BackOut: return BackOut;
        case EaseType::BackInOut: return BackInOut;
        case EaseType::ExpoIn: return ExpoIn;
        case EaseType::ExpoOut: return ExpoOut;
        case EaseType::ExpoInOut: return ExpoInOut;
        case EaseType::SineIn: return SineIn;
        case EaseType::SineOut: return SineOut;
        case EaseType::SineInOut: return SineInOut;
        case EaseType::ElasticIn: return ElasticIn;
        case EaseType::ElasticOut1: return ElasticOut1;
        case EaseType::ElasticOut: return ElasticOut;
        case EaseType::ElasticInOut: return ElasticInOut;
        case EaseType::Linear: break;
    }
    return Linear;
}

}  // namespace motion
