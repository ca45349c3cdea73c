// The caption bar's look, every value in one place, so that a theme can take it over whole.
// Sizes are reference pixels of the caption layer, whose scaler maps its reference resolution to
// the screen (as the side menu's), so the bar keeps its proportions on every screen. The layer
// itself is placed in the scene: over the AR content and the home layer, under the side menu.
#pragma once

#include "platform/engine/color.h"

namespace ar {

struct CaptionStyle {
    // A dark plate that keeps white text readable over any page or camera picture.
    engine::Color background{0.06f, 0.08f, 0.12f, 0.80f};
    engine::Color text{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 56;
    // Line height as a multiple of the font size, as the text path stacks the lines.
    float lineHeight = 1.2f;
    int maxLines = 2;
    float paddingX = 40.0f;
    float paddingY = 22.0f;
    // The renderer draws plain rectangles for now; the radius waits for rounded ones.
    float cornerRadius = 20.0f;
    // The safe margins: the bar keeps this far from the sides and the foot of the view.
    float marginSide = 48.0f;
    float marginBottom = 56.0f;
};

inline constexpr CaptionStyle captionStyle{};

}  // namespace ar
