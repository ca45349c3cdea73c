// The caption bar's look, every value in one place. The scene sets each from the package's theme
// (the palette's overlay colours, the type scale's body size, its spacings and the card radius),
// so a publisher restyles the captions with the rest of the book; the defaults here are the
// sample theme's. Sizes are density-independent units of the caption layer. The layer itself
// is placed in the scene: over the AR content and the home layer, under the side menu.
#pragma once

#include "platform/engine/color.h"

namespace ar {

struct CaptionStyle {
    // A dark plate that keeps white text readable over any page or camera picture.
    engine::Color background{0.075f, 0.11f, 0.145f, 0.88f};
    engine::Color text{1.0f, 1.0f, 1.0f, 1.0f};
    int fontSize = 16;
    // Line height as a multiple of the font size, at least as the text path stacks the lines.
    float lineHeight = 1.4f;
    int maxLines = 2;
    float paddingX = 16.0f;
    float paddingY = 8.0f;
    float cornerRadius = 16.0f;
    // The safe margins: the bar keeps this far from the sides and the foot of the view.
    float marginSide = 16.0f;
    float marginBottom = 24.0f;
};

}  // namespace ar
