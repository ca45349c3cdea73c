// Word wrapping of shaped Arabic text for a 3D text mesh, which has no right-to-left line
// breaking of its own.
//
// The input is in display order (the shaper's output), so the word read first stands at its
// end. Lines are filled from the end of the string towards its start, and each line is written
// back in display order. In this order:
//   1. split at every single space (two spaces in a row give an empty word);
//   2. log "pragraph lines: <number of words>";
//   3. walk the words from the last to the first, adding each word's width (set at the font's
//      own size as the text mesh draws it: kerning applied, marks on their letters; a word that
//      comes again is set once per call) to a width counter; when the counter exceeds the limit,
//      log "phrase : <the line just closed, escaped for the log>", open the next line with this word and restart
//      the counter at 0 (the opening word's width is not counted);
//   4. for each line, its words are written last to first, each followed by one space, then
//      "\n". A line's own trailing space yields an empty word, so every output line starts
//      with a space and ends with a space before its line break; spaces never count.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/font.h"
#include "platform/engine/log.h"

namespace paragraph {

// Width of a UTF-8 word in whole pixels at the font's own size, as text_setting.h sets it;
// ill-formed sequences measure as U+FFFD.
[[nodiscard]] long wordAdvance(std::string_view utf8, const engine::Font& font);

// The wrapped text for a display-order text and a width limit in font advance units.
[[nodiscard]] std::string wrapArabicLines(std::string_view displayText, const engine::Font& font,
                                          int warpSize, const engine::Log& log);

}  // namespace paragraph
