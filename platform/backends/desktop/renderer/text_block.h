// Text turned into glyph quads: what a label or a text mesh draws, built once per change of
// its source and kept (text_cache.h).
//
// Building a label's block, in this order:
//   1. rich text: <color=#RRGGBB>, <color=#RRGGBBAA> and </color> tint the characters between
//      them; <b>, <i>, <size=N> and their closing tags are dropped; any other "<" is text;
//   2. right-to-left text (a right-to-left label whose text holds a right-to-left letter):
//      words are wrapped in reading order, then every line goes through the Arabic shaper into
//      display order, so the word read first stands at the right end of its line; a label
//      without such a letter reads left to right as it is;
//   3. wrapping at spaces to the box's width (when it is positive): a line holds the words
//      whose span, advance and ink together (text_setting.h), fits the width; a word wider than
//      the box stands on a line of its own;
//   4. lines stacked from the top at the font's line height, placed in the box by the anchor:
//      its column aligns every line left, centred or right, its row the block upper, middle or
//      lower; with alignByGeometry a middle row centres the glyphs' ink instead of the lines.
//      In a box of some width a line whose ink stands past an edge moves in by that much, so
//      every line that fits the width draws inside it.
// Every line, and every candidate line a wrap measures, is set by text_setting.h (HarfBuzz:
// kerning, marks on their letters) at the layout size, so what is measured is what is drawn.
// Units are pixels of the layout size, y up; glyph bitmaps come from the raster size scaled to
// the layout size. A text mesh is plain text (no rich-text tags), set line by line where
// layoutText placed it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/backends/desktop/renderer/glyph_atlas.h"
#include "platform/engine/color.h"
#include "platform/engine/font.h"
#include "platform/engine/text_plate.h"
#include "platform/text.h"
#include "platform/engine/text_layout.h"

namespace engine {

struct GlyphQuad {
    Vec2 min{0.0f};  // bottom-left corner
    Vec2 max{0.0f};  // top-right corner
    Vec2 uvMin{0.0f};  // texture coordinates at the top-left corner
    Vec2 uvMax{0.0f};  // and at the bottom-right corner
    Color tint = Color::white;
};

struct TextBlock {
    std::vector<GlyphQuad> quads;
    // A label's line box: its lines' set widths and line heights, where the anchor put them (the
    // box a plate pads, text_plate.h).
    TextBounds lineBox;
    std::uint64_t atlasGeneration = 0;
};

struct LabelRequest {
    std::string_view text;
    const Font* font = nullptr;
    int layoutSize = 16;
    int rasterSize = 16;
    TextAnchor anchor = TextAnchor::upperLeft;
    Vec2 boxMin{0.0f};
    Vec2 boxSize{0.0f};  // 0 x 0: the anchor's point of the block lies on boxMin
    bool richText = true;
    bool rightToLeft = false;
    bool alignByGeometry = false;
    float lineSpacing = 1.0f;
};

// The request a 3D label is drawn with: at its font size, rasterised at least 48 px (and twice
// its size up to the atlas's largest), its anchor's point on its offset, right to left as the
// label and its text say.
[[nodiscard]] LabelRequest labelRequest(const TextLabel3D& label, const Font& font);

// Replaces `out` with the quads of a label (steps 1 to 4).
void buildLabelBlock(const LabelRequest& request, GlyphAtlas& atlas, TextBlock& out);

// Replaces `out` with the quads of a text mesh laid out by layoutText, in the mesh's local
// units; glyphs are rasterised at `rasterSize`.
void buildTextMeshBlock(std::string_view text, const Font& font, const TextLayoutSettings& settings,
                        int rasterSize, GlyphAtlas& atlas, TextBlock& out);

}  // namespace engine
