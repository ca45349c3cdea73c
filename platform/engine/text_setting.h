// Setting one line of text: which glyphs of which faces draw it and where each one sits, as
// HarfBuzz chooses and places them (kerning, ligatures, marks on their letters). Every measure
// of text in the engine (text_layout.h, the paragraph wrap, the renderer's labels) and every
// glyph drawn come from here, so what is measured is what is drawn.
//
// Setting a line, in this order:
//   1. runs: each character goes to the first of the font and its fallbacks that has a glyph
//      for it (the font itself when none has: its notdef box). A character of no script of its
//      own (space, digit, punctuation, combining mark) stays in the run before it while that
//      run's face has it, so a mark stays with its letter and a space between Arabic words is
//      the Arabic face's; a change of face or of script begins a new run;
//   2. each run is shaped by HarfBuzz as left-to-right text, with the rest of the line as
//      context: the text is in display order already (the Arabic shaper and the right-to-left
//      label put it so), and HarfBuzz gives its glyphs back in that order. (For a script
//      written right to left it shapes the run's letters, each with its marks, in their
//      reading order, so marks attach to their letters and joins and kerning apply as the
//      font means them.) The language is left undetermined, so the result never depends on
//      the process's locale;
//   3. positions: HarfBuzz works in font units; they are scaled to pixels at the pixel size,
//      and each glyph's origin is rounded to whole pixels from the exact pen, so rounding
//      never adds up along a line. The width is the exact pen at the line's end, rounded;
//   4. ink: the union of the glyphs' outline boxes (HarfBuzz's extents, scaled and widened to
//      whole pixels as a rasteriser covers them). A glyph's ink may stand beyond its advance
//      (the tails of Arabic final forms reach left of their origin, marks and swashes past
//      their pen) and below the font's descender (a fallback face's letters and the marks
//      under them), so a line's advance alone does not say where it draws.
// Positions are y up from the baseline; x from the line's left end.
//
// The HarfBuzz buffer and the scratch text are kept per thread and reused: setting a line
// allocates only when the line is longer than any set before on that thread (and `out` keeps
// its capacity). The font's queries are main-thread only, so is this.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/font.h"
#include "platform/engine/utf8.h"

namespace engine {

struct PlacedGlyph {
    const Font* face = nullptr;  // the font or one of its fallbacks
    std::uint32_t glyph = 0;     // glyph index in that face
    // Index in the line's text of the first character of the cluster it belongs to: a mark
    // shares its letter's cluster, a ligature has its first character's.
    std::uint32_t cluster = 0;
    float x = 0;                 // origin, whole pixels
    float y = 0;
};

struct GlyphLine {
    std::vector<PlacedGlyph> glyphs;  // left to right
    float width = 0;                  // whole pixels
    // The glyphs' ink in whole pixels, x from the line's left end, y up from the baseline; all
    // 0 for a line that draws nothing.
    float inkLeft = 0;
    float inkRight = 0;
    float inkBottom = 0;
    float inkTop = 0;

    // The width a box needs to hold the line: its advance and its ink together.
    [[nodiscard]] float span() const;
};

// Replaces `out` with `text` (one line, no line break) set in `font` at `pixelSize`; a size of
// 0 or less means the font's own size.
void setLine(std::u32string_view text, const Font& font, int pixelSize, GlyphLine& out);

// The width in pixels of `text` set as setLine sets it. UTF-8: ill-formed sequences are set as
// U+FFFD.
[[nodiscard]] float lineWidth(std::u32string_view text, const Font& font, int pixelSize);
[[nodiscard]] float lineWidth(std::string_view utf8, const Font& font, int pixelSize);
// The span (GlyphLine::span) of `text` set as setLine sets it: what a wrap to a box's width
// measures, so that every wrapped line's ink stays inside the box.
[[nodiscard]] float lineSpan(std::u32string_view text, const Font& font, int pixelSize);
[[nodiscard]] float lineSpan(std::string_view utf8, const Font& font, int pixelSize);


}  // namespace engine
