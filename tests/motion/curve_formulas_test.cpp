#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "motion/curve_formulas.h"
#include "motion/ease.h"

using motion::Ease;
using motion::EaseType;

namespace {

// Where the curves turn, meet their halves and end, a dense grid over -0.5 .. 1.5, and values
// no motion gives but the formulas must agree on all the same.
std::vector<float> inputs() {
    std::vector<float> ts = {0.0f, -0.0f, 0.5f, 1.0f, std::nextafter(0.5f, 0.0f), std::nextafter(0.5f, 1.0f),
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), -1.0f,
                             2.0f, 1.0e6f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    for (int i = -20000; i <= 60000; ++i) ts.push_back(static_cast<float>(i) / 40000.0f);
    return ts;
}

// The formulas reached by EaseType give the table entry's value bit for bit (NaN included),
// for every curve and for the values outside 0..19 that fall back to Linear.
TEST(CurveFormulas, EveryNamedCurveGivesTheTableEntrysValueBitForBit) {
    const std::vector<float> ts = inputs();
    for (int type = -1; type <= 20; ++type) {
        const auto ease = static_cast<EaseType>(type);
        const motion::Easer& entry = Ease::FromType(ease);
        int differences = 0;
        for (float t : ts) {
            const float table = entry(t);
            const float formula = motion::curves::evaluate(ease, t);
            if (std::bit_cast<std::uint32_t>(table) != std::bit_cast<std::uint32_t>(formula) && ++differences <= 3)
                ADD_FAILURE() << "curve " << type << " at t = " << t << ": table " << table << ", formula " << formula;
        }
        EXPECT_EQ(differences, 0) << "curve " << type;
    }
}

}  // namespace
