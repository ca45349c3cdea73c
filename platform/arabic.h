// The Arabic shaper: turns text in reading (logical) order into the display form that a
// renderer drawing glyphs one after another from left to right shows correctly.
//
// Per line, in this order:
//   1. decode UTF-8; every ill-formed sequence becomes U+FFFD and the rest goes on as usual;
//   2. without keepDiacritics, drop the tashkeel (U+064B..U+065F, U+0670 and their
//      presentation forms U+FE70..U+FE7F);
//   3. letter shaping: every Arabic letter takes its isolated, initial, medial or final
//      presentation form (Arabic Presentation Forms-B) from its neighbours (marks between
//      letters do not break a join), and lam followed by an alef becomes one lam-alef
//      ligature. Kept tashkeel stays a combining mark (U+064B..U+065F, U+0670), which the text
//      setter places on its letter; only a mark with no letter before it (at the start of a
//      line, after a space) takes its spacing presentation form, since nothing would carry it;
//   4. reordering into display order with a right-to-left paragraph level: Arabic runs are
//      reversed, every combining mark staying right after its letter (so a renderer that sets
//      glyphs from left to right attaches it), embedded Latin words and numbers keep reading
//      left to right, brackets are mirrored, and bidi control characters are removed;
//   5. with hinduDigits, the European digits 0-9 become Arabic-Indic digits U+0660..U+0669.
//      This happens after reordering, so numbers are placed as the digits were written.
//
// "\n" separates lines; each line is shaped on its own and the line breaks stay where they
// were (a "\r" before a "\n" stays at the end of its line). The result is valid UTF-8.
// A line stays UTF-16 from its decoding to its display order (platform/arabic/display_order.h),
// in buffers that each thread keeps from one call to the next.
// Text without Arabic still goes through the reordering, as a right-to-left paragraph.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct ShapeOptions {
    bool keepDiacritics = true;
    bool hinduDigits = true;
};

[[nodiscard]] std::string shapeArabic(std::string_view utf8, ShapeOptions options = {});

}  // namespace engine
