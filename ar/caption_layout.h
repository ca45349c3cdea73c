// How a cue's text stands in the caption bar: wrapped at blanks to the bar's inner width, in
// pages of at most the style's two lines, each page shown for its share of the cue's time.
//
// In this order:
//   1. the text's line breaks and runs of blanks become single spaces;
//   2. words (runs without a blank) are measured at the font size with the font's whole-pixel
//      advances, a word holding a right-to-left letter in its shaped form (platform/arabic.h),
//      as the text path measures it when it wraps;
//   3. words fill a line while the line, spaces included, fits the width; a word wider than
//      the width stands on a line of its own;
//   4. a page holds at most maxLines lines; the next line opens the next page;
//   5. a page's share of the cue's time is its share of the text's characters.
// Without a font every text is one page of maxLines lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/font.h"

namespace ar {

struct CaptionPage {
    std::string text;      // the page's words, a space between two
    int lines = 1;
    float startShare = 0;  // where in the cue's time the page begins, 0..1
};

[[nodiscard]] std::vector<CaptionPage> layoutCaption(std::string_view text, const engine::Font* font, int fontSize,
                                                     float width, int maxLines);

// The page of `pages` shown at `share` (0..1) of the cue's time.
[[nodiscard]] std::size_t captionPageAt(const std::vector<CaptionPage>& pages, float share);

}  // namespace ar
