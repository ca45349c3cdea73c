// How well a text colour reads on a background: the contrast ratio of the two colours' relative
// luminances, (lighter + 0.05) / (darker + 0.05), from 1 (the same) to 21 (black on white). Body
// text needs at least 4.5, large text (18 pt and more) at least 3. Both colours are taken as
// opaque sRGB; their alpha is not looked at.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/color.h"

namespace testing_support {

[[nodiscard]] inline float relativeLuminance(engine::Color c) {
    auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

[[nodiscard]] inline float contrastRatio(engine::Color a, engine::Color b) {
    const float la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace testing_support
