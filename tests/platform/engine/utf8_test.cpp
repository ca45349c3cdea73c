// The one walk over UTF-8 text: what each byte sequence decodes to and how many bytes each
// character takes, well-formed or not; and the one split into lines, with its "\r" and its
// last line.
#include "platform/engine/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Stands in the expected lists wherever the input bytes form no valid sequence.
constexpr char32_t fffd = replacementCharacter;

// Each row is walked once, and the walk, isWellFormedUtf8() and appendCodePoints() must all agree
// with it. A sequence cut short after a valid start becomes one replacement as long as that start:
// E2 82 before "a" gives sizes 2 and 1. Bytes that cannot start a valid sequence are replaced one
// by one: E0 80 80 gives 1, 1, 1.
TEST(Utf8, EachSequenceDecodesToItsCharactersAndTheirSizes) {
    const struct {
        const char* what;
        // The row with a zero byte passes its length, 3, because a string built from a plain
        // literal stops at the first zero. Some literals are split, as in "\x80" "a", because a
        // hex escape swallows all hex digits after it, and "a" is one.
        std::string text;
        std::vector<char32_t> codePoints;
        std::vector<std::size_t> sizes;
        // Speaks for the whole text, not for single characters.
        bool wellFormed;
    } cases[] = {
        {"empty", "", {}, {}, true},
        {"ASCII", "a\n\x7f", {U'a', U'\n', 0x7F}, {1, 1, 1}, true},
        {"a zero byte is a character", std::string("a\0b", 3), {U'a', 0, U'b'}, {1, 1, 1}, true},
        {"two bytes", "\xC3\xA9", {0xE9}, {2}, true},
        {"three bytes", "\xD8\xB3\xE2\x82\xAC", {0x633, 0x20AC}, {2, 3}, true},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}, {4}, true},
        {"the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}, {4}, true},
        {"a lone continuation byte", "\x80" "a", {fffd, U'a'}, {1, 1}, false},
        {"a cut sequence is one character", "\xE2\x82" "a", {fffd, U'a'}, {2, 1}, false},
        {"a cut sequence at the end", "a\xF0\x9F\x98", {U'a', fffd}, {1, 3}, false},
        {"overlong two bytes: no sequence starts with C0", "\xC0\x80", {fffd, fffd}, {1, 1}, false},
        {"overlong three bytes", "\xE0\x80\x80", {fffd, fffd, fffd}, {1, 1, 1}, false},
        {"a surrogate", "\xED\xA0\x80", {fffd, fffd, fffd}, {1, 1, 1}, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {fffd, fffd, fffd, fffd}, {1, 1, 1, 1}, false},
        {"a byte no sequence uses", "\xFF" "b", {fffd, U'b'}, {1, 1}, false},
        {"a lead without its continuation", "\xC3" "(", {fffd, U'('}, {1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char32_t> codePoints;
        std::vector<std::size_t> sizes;
        std::size_t expectedOffset = 0;
        for (const Utf8Char ch : utf8Characters(c.text)) {
            EXPECT_EQ(ch.offset, expectedOffset);
            // Within an ill-formed text the good characters are still marked well-formed: for 80
            // followed by "a" the flags are false, then true. A row must not mix broken bytes with
            // a properly encoded U+FFFD, because this check would expect both to be marked
            // ill-formed.
            EXPECT_EQ(ch.wellFormed, ch.codePoint != fffd || c.wellFormed);
            codePoints.push_back(ch.codePoint);
            sizes.push_back(ch.size);
            expectedOffset += ch.size;
        }
        EXPECT_EQ(codePoints, c.codePoints);
        EXPECT_EQ(sizes, c.sizes);
        // The sizes add up to the length of the text, so no byte is dropped or counted twice,
        // however broken the input is.
        EXPECT_EQ(expectedOffset, c.text.size());
        EXPECT_EQ(isWellFormedUtf8(c.text), c.wellFormed);
        std::u32string appended;
        appendCodePoints(c.text, appended);
        EXPECT_EQ(appended, std::u32string(c.codePoints.begin(), c.codePoints.end()));
    }
}

// The rows sit on the edges where the length changes: 0x7FF is the last code point of two bytes,
// 0x800 the first of three, 0x10000 the first of four. Whatever goes in, the output is
// well-formed.
TEST(Utf8, EncodingGivesBackWhatDecodingTook) {
    const struct {
        char32_t codePoint;
        std::string bytes;
    } cases[] = {
        {U'a', "a"},
        {0xE9, "\xC3\xA9"},
        {0x7FF, "\xDF\xBF"},
        {0x800, "\xE0\xA0\x80"},
        {0xFFFD, "\xEF\xBF\xBD"},
        {0x10000, "\xF0\x90\x80\x80"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0xD800, "\xEF\xBF\xBD"},    // a surrogate is written as U+FFFD
        {0x110000, "\xEF\xBF\xBD"},  // and so is what lies past U+10FFFF
    };
    for (const auto& c : cases) {
        // C++20 deletes streaming a char32_t to a narrow stream, so the trace is given a plain
        // number.
        SCOPED_TRACE(static_cast<unsigned>(c.codePoint));
        std::string out;
        appendUtf8(out, c.codePoint);
        EXPECT_EQ(out, c.bytes);
        EXPECT_TRUE(isWellFormedUtf8(out));
    }
}

// A text with n newlines gives n + 1 lines, so "ab\n" gives "ab" and then an empty line whose
// newline flag is false.
TEST(Utf8, TextSplitsIntoLinesAtEachNewline) {
    struct Line {
        std::string text;
        // Set when a "\r" stands right before the newline or the end of the text; that "\r" is
        // then missing from the line's text.
        bool carriageReturn;
        bool newline;
        bool operator==(const Line&) const = default;
    };
    const struct {
        const char* what;
        std::string text;
        std::vector<Line> lines;
    } cases[] = {
        {"empty text is one empty line", "", {{"", false, false}}},
        {"one line", "abc", {{"abc", false, false}}},
        {"two lines", "ab\ncd", {{"ab", false, true}, {"cd", false, false}}},
        {"a trailing newline ends with an empty line", "ab\n", {{"ab", false, true}, {"", false, false}}},
        {"empty lines", "\n\n", {{"", false, true}, {"", false, true}, {"", false, false}}},
        {"CRLF: the CR is marked and left out", "ab\r\ncd\r\n",
         {{"ab", true, true}, {"cd", true, true}, {"", false, false}}},
        {"a CR at the very end", "ab\r", {{"ab", true, false}}},
        {"a CR inside a line stays", "a\rb\n", {{"a\rb", false, true}, {"", false, false}}},
        {"a lone CR line", "\r\n", {{"", true, true}, {"", false, false}}},
        {"multi-byte text is cut at bytes", "\xD8\xB3\n\xE2\x82", {{"\xD8\xB3", false, true}, {"\xE2\x82", false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Line> lines;
        for (const SplitLine line : splitLines(c.text))
            lines.push_back({std::string(line.text), line.carriageReturn, line.newline});
        EXPECT_EQ(lines, c.lines);
    }
}

}  // namespace
}  // namespace engine
