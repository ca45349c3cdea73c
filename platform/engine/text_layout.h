// The layout of a text mesh: where the lines of a text sit and how large the block is, as a
// pure function of the text, the font and the mesh's settings. Nothing is drawn or cached here.
//
// Units: one font pixel at character size 1 is 0.1 local units, so a line of 16 px glyphs at
// character size 1 is 1.6 units per em. Local sizes scale linearly with the character size and
// with the font size: twice the font's own size measures twice as large, up to the rounding of
// each line's width to whole pixels at that size.
//
// Layout, in this order:
//   1. "\n" separates lines (a "\r" before it is ignored); a trailing "\n" opens an empty last
//      line, and an empty text is one empty line.
//   2. A line's width is its width as text_setting.h sets it at the font size (kerning and
//      marks included, the way the renderer draws it); ill-formed UTF-8 measures as U+FFFD.
//   3. The block is as wide as its widest line and lineHeight x lineSpacing x (lines - 1) +
//      lineHeight tall, where lineHeight is the font's line height at the font size.
//   4. The anchor puts that point of the block's box on the local origin (middle centre: the
//      box is centred on 0,0); y points up and the first line is on top.
//   5. The alignment places each line within the block's width (left, centred or right).
#pragma once

#include "platform/engine/font.h"

#include <string_view>
#include <vector>

namespace engine {

inline constexpr float kLocalUnitsPerFontPixel = 0.1f;

enum class TextAnchor {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight,
};

enum class TextAlignment { left, center, right };

struct TextLayoutSettings {
    int fontSize = 0;          // pixels; 0 (or less) means the font's own size
    float characterSize = 1;   // scale factor of the whole block
    float lineSpacing = 1;     // multiplier of the line height between baselines
    TextAnchor anchor = TextAnchor::upperLeft;
    TextAlignment alignment = TextAlignment::left;
};

// An axis-aligned box in local units.
struct TextBounds {
    float minX = 0;
    float minY = 0;
    float maxX = 0;
    float maxY = 0;

    [[nodiscard]] float width() const { return maxX - minX; }
    [[nodiscard]] float height() const { return maxY - minY; }
};

struct TextLine {
    float width = 0;  // local units
    float left = 0;   // local x of the line's left end, after alignment
    float top = 0;    // local y of the top of the line's box (one line height tall)
};

struct TextLayout {
    std::vector<TextLine> lines;  // top to bottom, at least one
    float lineHeight = 0;         // local units
    TextBounds bounds;
};

[[nodiscard]] TextLayout layoutText(std::string_view utf8, const Font& font,
                                    const TextLayoutSettings& settings);

}  // namespace engine
