/*
 * Pins the easing curves to known values, to the places where they overshoot, and to the numbers
 * that select them. The tests are tables of cases run through a loop, and they call the shared
 * curve objects directly, so no engine or frame stepping is involved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "motion/ease.h"

using motion::Ease;
using motion::Easer;
using motion::EaseType;

namespace {

// Serves both as a tolerance of zero and as the mark that selects the equality check in the loop.
constexpr float exact = 0.0f;
constexpr float rounding = 2e-6f;

struct CurveValue {
    const char* curve;
    // A reference, so the row calls the shared curve itself, which must outlive the table.
    const Easer& easer;
    float t;
    float expected;
    float tolerance;  // 0: bit for bit
};

TEST(Ease, CurveValues) {
    // Powers of two are exact in a float, and so is 1 - 2^-10, which lets the Expo rows demand
    // equality. For example, ExpoOut at 0.5 is 1 - 2^-5 = 31/32.
    const float p10 = std::exp2(-10.0f);
    const float p11 = std::exp2(-11.0f);
    const CurveValue cases[] = {
        {"Linear", Ease::Linear, 0.3f, 0.3f, exact},
        {"Linear is not clamped", Ease::Linear, 2.0f, 2.0f, exact},
        {"QuadIn is not clamped", Ease::QuadIn, -1.0f, 1.0f, exact},
        {"QuadOut", Ease::QuadOut, 0.5f, 0.75f, exact},
        {"QuadInOut", Ease::QuadInOut, 0.5f, 0.5f, exact},
        {"CubeOut", Ease::CubeOut, 0.5f, 0.875f, exact},
        {"CubeOut", Ease::CubeOut, 1.0f, 1.0f, exact},
        {"CubeInOut", Ease::CubeInOut, 0.25f, 1.0f / 16.0f, exact},
        {"CubeInOut", Ease::CubeInOut, 0.5f, 0.5f, exact},
        {"CubeInOut", Ease::CubeInOut, 0.75f, 15.0f / 16.0f, exact},
        {"BackIn", Ease::BackIn, 1.0f, 1.0f, rounding},
        {"BackInOut", Ease::BackInOut, 0.5f, 0.5f, exact},
        {"ExpoIn starts at 2^-10", Ease::ExpoIn, 0.0f, p10, exact},
        {"ExpoOut", Ease::ExpoOut, 0.0f, 0.0f, exact},
        {"ExpoOut", Ease::ExpoOut, 0.5f, 31.0f / 32.0f, exact},
        {"ExpoOut ends below 1", Ease::ExpoOut, 1.0f, 1.0f - p10, exact},
        {"ExpoInOut", Ease::ExpoInOut, 0.25f, 1.0f / 64.0f, exact},
        {"ExpoInOut", Ease::ExpoInOut, 0.5f, 0.5f, exact},
        {"ExpoInOut", Ease::ExpoInOut, 0.75f, 63.0f / 64.0f, exact},
        {"SineIn", Ease::SineIn, 1.0f, 1.0f, rounding},
        {"SineOut", Ease::SineOut, 1.0f, 1.0f, rounding},
        {"SineInOut", Ease::SineInOut, 0.5f, 0.5f, rounding},
        {"ElasticOut", Ease::ElasticOut, 0.0f, 0.0f, rounding},
        {"ElasticOut", Ease::ElasticOut, 1.0f, 1.0f + p11, rounding},
        {"ElasticIn", Ease::ElasticIn, 0.0f, -p11, rounding},
        {"ElasticIn", Ease::ElasticIn, 1.0f, 1.0f, rounding},
        {"ElasticInOut", Ease::ElasticInOut, 0.5f, 0.5f, rounding},
        {"ElasticOut1 starts at about 55 %", Ease::ElasticOut1, 0.0f, 1.0f + std::sin(-0.075f * 6.2831855f), rounding},
    };
    for (const CurveValue& c : cases) {
        const float got = c.easer(c.t);
        if (c.tolerance == exact)
            EXPECT_EQ(got, c.expected) << c.curve << "(" << c.t << ")";
        else
            EXPECT_NEAR(got, c.expected, c.tolerance) << c.curve << "(" << c.t << ")";
    }
    // Checks the table's sine expression against a plain number: 1 + sin(-0.471) is about 1 -
    // 0.454 = 0.546.
    EXPECT_NEAR(Ease::ElasticOut1(0.0f), 0.546f, 0.001f);
    // Unlike ElasticOut, which ends slightly above 1, this curve ends below it.
    EXPECT_LT(Ease::ElasticOut1(1.0f), 1.0f);
}

// Where the overshooting curves turn, found by sampling 0..1.
struct Extreme {
    const char* curve;
    const Easer& easer;
    // True looks for the highest sample, false for the lowest.
    bool maximum;
    float value;
    float at;  // < 0: not checked
};

TEST(Ease, OvershootingCurvesTurnWhereExpected) {
    const Extreme cases[] = {
        {"BackIn dips", Ease::BackIn, false, -0.1f, 0.42f},
        {"BackOut peaks", Ease::BackOut, true, 1.1f, 0.58f},
        {"BackInOut dips", Ease::BackInOut, false, -0.05f, -1.0f},
        {"BackInOut peaks", Ease::BackInOut, true, 1.05f, -1.0f},
        {"ElasticOut peaks", Ease::ElasticOut, true, 1.373f, 0.135f},
    };
    for (const Extreme& c : cases) {
        // Starts at the far end of the float range so that the first sample always replaces it.
        // The lowest float is -max(), since min() is the smallest positive normal value.
        float best = c.maximum ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        float at = 0.0f;
        // Both ends are sampled, and the spacing of 0.0001 is far finer than the 0.005 allowed for
        // the position.
        for (int i = 0; i <= 10000; ++i) {
            const float t = static_cast<float>(i) / 10000.0f;
            const float v = c.easer(t);
            // The strict comparison keeps the earliest of equal samples.
            if (c.maximum ? v > best : v < best) {
                best = v;
                at = t;
            }
        }
        EXPECT_NEAR(best, c.value, 0.005f) << c.curve;
        // Both BackInOut rows give -1 here, so only the height of their turns is checked.
        if (c.at >= 0.0f) {
            EXPECT_NEAR(at, c.at, 0.005f) << c.curve;
        }
    }
}

TEST(Ease, FromTypeGoesByNameAndFallsBackToLinear) {
    const struct {
        // A plain number, so that values naming no curve, such as 20, -1 and 1000, fit in the same
        // table.
        int type;
        const Easer* entry;
    } cases[] = {
        {0, &Ease::Linear},        {1, &Ease::QuadIn},       {2, &Ease::QuadOut},     {3, &Ease::QuadInOut},
        {4, &Ease::CubeIn},        {5, &Ease::CubeOut},      {6, &Ease::CubeInOut},   {7, &Ease::BackIn},
        {8, &Ease::BackOut},       {9, &Ease::BackInOut},    {10, &Ease::ExpoIn},     {11, &Ease::ExpoOut},
        {12, &Ease::ExpoInOut},    {13, &Ease::SineIn},      {14, &Ease::SineOut},    {15, &Ease::SineInOut},
        {16, &Ease::ElasticIn},    {17, &Ease::ElasticOut1}, {18, &Ease::ElasticOut}, {19, &Ease::ElasticInOut},
        {20, &Ease::Linear},       {-1, &Ease::Linear},      {1000, &Ease::Linear},
    };
    // Compares addresses, not results, so picking another entry fails even if its curve gives
    // equal values.
    for (const auto& c : cases)
        EXPECT_EQ(&Ease::FromType(static_cast<EaseType>(c.type)), c.entry) << c.type;
    // Distinct addresses alone would not show that entries 17 and 18 behave differently, so their
    // values are compared at one point as well.
    EXPECT_NE(Ease::ElasticOut(0.5f), Ease::ElasticOut1(0.5f));
}

}  // namespace
