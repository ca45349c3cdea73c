// The formulas of the twenty named curves as plain inline functions, and `evaluate(type, t)`,
// which gives the value of the curve that `type` names without a call through the table.
//
// The table entries of ease.cpp are built from these same pieces: the direct curves are these
// functions, and the composite entries assemble the entries they call with the same outOf and
// inOut. A composite formula here assembles the formulas instead, so it performs the same
// single-precision operations in the same order and gives the entry's value bit for bit; as the
// table never changes after start-up, evaluate(type, t) equals Ease::FromType(type)(t) for every
// t. Values outside 0..19 evaluate Linear, as FromType does.
#pragma once

#include <cmath>

#include "motion/ease.h"

namespace motion::curves {

// Single-precision roundings of pi / 2, pi and 2 pi.
inline constexpr float halfPi = 1.5707964f;
inline constexpr float pi = 3.1415927f;
inline constexpr float twoPi = 6.2831855f;
// Back overshoot s = 1.70158: BackIn is t^2 ((s + 1) t - s).
inline constexpr float backSPlusOne = 2.70158f;
inline constexpr float backS = 1.70158f;
// Elastic period and its quarter, the phase shift.
inline constexpr float elasticPeriod = 0.3f;
inline constexpr float elasticShift = 0.075f;

// The Out form of an In curve: 1 - in(1 - t).
template <class In>
inline float outOf(const In& in, float t) {
    return 1.0f - in(1.0f - t);
}

// t <= 0.5 runs `in` over the first half, the rest runs `out` over the second.
template <class In, class Out>
inline float inOut(const In& in, const Out& out, float t) {
    if (t <= 0.5f) return 0.5f * in(t + t);
    return 0.5f * out(t + t - 1.0f) + 0.5f;
}

inline float linear(float t) { return t; }
inline float quadIn(float t) { return t * t; }
inline float cubeIn(float t) { return t * t * t; }
inline float backIn(float t) { return t * t * (backSPlusOne * t - backS); }
inline float expoIn(float t) { return std::exp2(10.0f * (t - 1.0f)); }
inline float sineIn(float t) { return 1.0f - std::cos(t * halfPi); }
inline float sineOut(float t) { return std::sin(t * halfPi); }
inline float sineInOut(float t) { return 0.5f - 0.5f * std::cos(t * pi); }
inline float elasticOut(float t) {
    return std::exp2(-10.0f * t) * std::sin((t - elasticShift) * twoPi / elasticPeriod) + 1.0f;
}
inline float elasticOut1(float t) { return std::exp2(-10.0f * t) * std::sin((t - elasticShift) * twoPi) + 1.0f; }

inline float quadOut(float t) { return outOf(quadIn, t); }
inline float cubeOut(float t) { return outOf(cubeIn, t); }
inline float backOut(float t) { return outOf(backIn, t); }
inline float expoOut(float t) { return outOf(expoIn, t); }
inline float elasticIn(float t) { return outOf(elasticOut, t); }

[[nodiscard, gnu::always_inline]] inline float evaluate(EaseType type, float t) {
    switch (type) {
        case EaseType::QuadIn: return quadIn(t);
        case EaseType::QuadOut: return quadOut(t);
        case EaseType::QuadInOut: return inOut(quadIn, quadOut, t);
        case EaseType::CubeIn: return cubeIn(t);
        case EaseType::CubeOut: return cubeOut(t);
        case EaseType::CubeInOut: return inOut(cubeIn, cubeOut, t);
        case EaseType::BackIn: return backIn(t);
        case EaseType::BackOut: return backOut(t);
        case EaseType::BackInOut: return inOut(backIn, backOut, t);
        case EaseType::ExpoIn: return expoIn(t);
        case EaseType::ExpoOut: return expoOut(t);
        case EaseType::ExpoInOut: return inOut(expoIn, expoOut, t);
        case EaseType::SineIn: return sineIn(t);
        case EaseType::SineOut: return sineOut(t);
        case EaseType::SineInOut: return sineInOut(t);
        case EaseType::ElasticIn: return elasticIn(t);
        case EaseType::ElasticOut1: return elasticOut1(t);
        case EaseType::ElasticOut: return elasticOut(t);
        case EaseType::ElasticInOut: return inOut(elasticIn, elasticOut, t);
        case EaseType::Linear: break;
    }
    return linear(t);
}

}  // namespace motion::curves
