// Outside text (an HTTP body, a server's error text, an address from the command line) made
// safe to put into one log line: it can neither start a line of its own, forge a line of the
// app's own, nor drive the terminal that shows the log. Every text that comes from outside the
// app's code (package strings, names, paths and codes, server bodies, file names, echoed
// command-line values, stored settings, library and system error texts) passes through this
// function once, where it is put into its line; the app's own words around it are not escaped,
// so a line whose outside text needs no escape reads exactly as written.
//
// In this order, byte by byte over the UTF-8 text:
//   1. a backslash becomes "\\", so every backslash in the result starts an escape;
//   2. line feed, carriage return and tab become "\n", "\r" and "\t"; every other C0 control
//      character and DEL become "\x" and two lower-case hex digits ("\x1b" for ESC);
//   3. a well-formed UTF-8 sequence is kept as it is, except the C1 control characters
//      (U+0080..U+009F), the line and paragraph separators (U+2028, U+2029) and the bidi
//      embeddings, overrides and isolates with their pops (U+202A..U+202E, U+2066..U+2069),
//      which would reorder what the terminal shows after them; these become "\u" and four
//      lower-case hex digits. Arabic and every other letter, mark and digit stay as they are;
//   4. each byte of an ill-formed sequence (a stray continuation byte, an overlong form, a
//      surrogate, a code point past U+10FFFF, a sequence cut short) becomes "\x" and its hex.
// The escapes are unambiguous: the original text can be read back from the result.
//
// The result holds at most `cap` bytes of escaped text. Longer text is cut after the last whole
// character or escape that fits, and " [cut: <n> bytes in all]" follows, n being the length
// of the original text. The result is valid UTF-8 without any control character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bytes of escaped outside text that one log line carries at most.
inline constexpr std::size_t logTextCap = 1024;

[[nodiscard]] std::string escapeForLog(std::string_view text, std::size_t cap = logTextCap);

}  // namespace engine
