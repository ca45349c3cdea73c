// How much room a UI label's text takes in a box of a given width, as the text path
// (the renderer's label blocks) wraps, stacks and draws it. Whatever sizes a box to its text
// (the reading pages' column, the caption bar) asks here, so the box it gives holds every
// glyph the label draws.
//
// Measuring, in this order:
//   1. "\n" separates paragraphs; each paragraph is filled greedily with words split at single
//      spaces, a candidate line ("line word") kept while its span (text_setting.h: advance and
//      ink together) fits the width; a word wider than the width stands on a line of its own;
//      a width of 0 or less never wraps;
//   2. a right-to-left text (one holding a right-to-left letter, told right to left) measures
//      every candidate line in its shaped display form (platform/arabic.h, European digits), as
//      it will be set;
//   3. the lines stand one line height of the font apart from the box's top; the height is the
//      larger of the lines' boxes and the depth the last line's ink reaches below its baseline,
//      which a fallback face's letters (Arabic descenders and the marks under them) take
//      past the font's own descender.
// Sizes are pixels at `pixelSize`.
#pragma once

#include <string_view>

#include "platform/engine/font.h"

namespace engine {

struct LabelTextExtent {
    int lines = 1;
    float height = 0;  // pixels from the top of the first line's box
};

[[nodiscard]] LabelTextExtent measureLabelText(std::string_view utf8, bool rightToLeft, const Font& font,
                                               int pixelSize, float width);

}  // namespace engine
