// The formulas of the twenty named curves as plain inline functions, and `evaluate(type, t)`,
// which gives the value of the curve that `type` names without a call through the table.
//
// The table entries of ease.cpp are built from these same pieces: the direct curves are these
// functions, and the composite entries assemble the entries they call with the same outOf and
// inOut. A composite formula here assembles the formulas instead, so it performs the same
// single-precision operations in the same order and gives the entry's value bit for bit; as the
// table never changes after start-up, evaluate(type, t) equals Ease::FromType(type)(t) for every
// t. Values outside 0..19 evaluate Linear, as FromType does. valueOf is the same out of line, and
// evaluateCheapInline keeps only the cheap formulas inline (for the loop of a run of motions).
#pragma once

#include <cmath>
#include <type_traits>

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
inline float quadInOut(float t) { return inOut(quadIn, quadOut, t); }
inline float cubeInOut(float t) { return inOut(cubeIn, cubeOut, t); }
inline float backInOut(float t) { return inOut(backIn, backOut, t); }
inline float expoInOut(float t) { return inOut(expoIn, expoOut, t); }
inline float elasticInOut(float t) { return inOut(elasticIn, elasticOut, t); }

// A formula as a compile-time value, so that code given one calls it inline.
template <float (*F)(float)>
using Formula = std::integral_constant<float (*)(float), F>;

// Calls use(Formula<f>{}) with the formula f of the curve that `type` names, and returns what
// it returns. Values outside 0..19 name Linear, as FromType does.
template <class Use>
[[gnu::always_inline]] inline decltype(auto) withFormula(EaseType type, Use&& use) {
    switch (type) {
        case EaseType::QuadIn: return use(Formula<quadIn>{});
        case EaseType::QuadOut: return use(Formula<quadOut>{});
        case EaseType::QuadInOut: return use(Formula<quadInOut>{});
        case EaseType::CubeIn: return use(Formula<cubeIn>{});
        case EaseType::CubeOut: return use(Formula<cubeOut>{});
        case EaseType::CubeInOut: return use(Formula<cubeInOut>{});
        case EaseType::BackIn: return use(Formula<backIn>{});
        case EaseType::BackOut: return use(Formula<backOut>{});
        case EaseType::BackInOut: return use(Formula<backInOut>{});
        case EaseType::ExpoIn: return use(Formula<expoIn>{});
        case EaseType::ExpoOut: return use(Formula<expoOut>{});
        case EaseType::ExpoInOut: return use(Formula<expoInOut>{});
        case EaseType::SineIn: return use(Formula<sineIn>{});
        case EaseType::SineOut: return use(Formula<sineOut>{});
        case EaseType::SineInOut: return use(Formula<sineInOut>{});
        case EaseType::ElasticIn: return use(Formula<elasticIn>{});
        case EaseType::ElasticOut1: return use(Formula<elasticOut1>{});
        case EaseType::ElasticOut: return use(Formula<elasticOut>{});
        case EaseType::ElasticInOut: return use(Formula<elasticInOut>{});
        case EaseType::Linear: break;
    }
    return use(Formula<linear>{});
}

// The value of the curve that `type` names at t: inline, for loops that evaluate it many times,
// and out of line (the same value), for code that evaluates it now and then.
[[nodiscard, gnu::always_inline]] inline float evaluate(EaseType type, float t) {
    return withFormula(type, [t](auto formula) { return formula()(t); });
}
[[nodiscard]] float valueOf(EaseType type, float t);

// The same value, with only the curves that cost a few multiplications inline (the linear,
// quadratic, cubic and back curves) and the others, whose sine or power costs far more than a
// call, out of line. For loops that evaluate one curve many times without growing to twenty
// formulas each.
[[nodiscard, gnu::always_inline]] inline float evaluateCheapInline(EaseType type, float t) {
    switch (type) {
        case EaseType::Linear: return linear(t);
        case EaseType::QuadIn: return quadIn(t);
        case EaseType::QuadOut: return quadOut(t);
        case EaseType::QuadInOut: return quadInOut(t);
        case EaseType::CubeIn: return cubeIn(t);
        case EaseType::CubeOut: return cubeOut(t);
        case EaseType::CubeInOut: return cubeInOut(t);
        case EaseType::BackIn: return backIn(t);
        case EaseType::BackOut: return backOut(t);
        case EaseType::BackInOut: return backInOut(t);
        default: return valueOf(type, t);
    }
}

}  // namespace motion::curves
