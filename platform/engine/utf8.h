// The one walk over UTF-8 text and the one split of text into lines, for every reader of text
// in the engine, the renderer and the app.
//
// Characters: a walk takes the text from its first byte to its last, one character at a time.
//   1. A well-formed sequence (1 to 4 bytes; no overlong form, no surrogate, nothing past
//      U+10FFFF) is one character with its code point.
//   2. Anything else is one ill-formed character, U+FFFD, of the longest start of a
//      well-formed sequence found there, and at least one byte: "\xE2\x82" before an "a" is one
//      U+FFFD, then the "a"; "\xC0\x80" is two, since no sequence starts with 0xC0.
//   3. The walk always ends: every character takes at least one byte.
//
// Lines: the text is cut at each "\n"; the "\n" belongs to no line.
//   1. Text that ends with "\n" ends with one more, empty, line; empty text is one empty line.
//      So there is always one line more than there are "\n".
//   2. A "\r" that ends a line (before its "\n", or at the end of the text) is left out of the
//      line's text and marked, so that a writer can put it back; a "\r" anywhere else stays.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// A range over a text whose items a Walk finds one after another, for a range-for:
// Walk::first(text) gives the first item and Walk::next(text, item) the one after `item`, each
// nothing when the text has no more.
template <class Item, class Walk>
class TextWalk {
public:
    class Iterator {
    public:
        using value_type = Item;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(std::string_view text) : text_(text), current_(Walk::first(text)) {}
        [[nodiscard]] const Item& operator*() const { return *current_; }
        Iterator& operator++() {
            current_ = Walk::next(text_, *current_);
            return *this;
        }
        void operator++(int) { ++*this; }
        [[nodiscard]] bool operator==(std::default_sentinel_t) const { return !current_; }

    private:
        std::string_view text_;
        std::optional<Item> current_;
    };

    explicit TextWalk(std::string_view text) : text_(text) {}
    [[nodiscard]] Iterator begin() const { return Iterator(text_); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text_;
};

// One character of a walk: its code point (U+FFFD when ill-formed) and where its bytes stand.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
    bool wellFormed = false;
};

// The character whose bytes begin at `offset` of `text` (which must hold a byte there).
[[nodiscard]] Utf8Char decodeUtf8At(std::string_view text, std::size_t offset);

struct CharacterWalk {
    [[nodiscard]] static std::optional<Utf8Char> at(std::string_view text, std::size_t offset) {
        if (offset >= text.size()) return std::nullopt;
        return decodeUtf8At(text, offset);
    }
    [[nodiscard]] static std::optional<Utf8Char> first(std::string_view text) { return at(text, 0); }
    [[nodiscard]] static std::optional<Utf8Char> next(std::string_view text, const Utf8Char& c) {
        return at(text, c.offset + c.size);
    }
};

// The characters of `text`: `for (const Utf8Char c : utf8Characters(text))`.
[[nodiscard]] inline TextWalk<Utf8Char, CharacterWalk> utf8Characters(std::string_view text) {
    return TextWalk<Utf8Char, CharacterWalk>(text);
}

// Whether every character of `text` is well-formed.
[[nodiscard]] bool isWellFormedUtf8(std::string_view text);
// Appends the code points of `text` to `out`, each ill-formed character as U+FFFD.
void appendCodePoints(std::string_view text, std::u32string& out);
// Appends `codePoint` to `out` in UTF-8; a surrogate or a value past U+10FFFF as U+FFFD.
void appendUtf8(std::string& out, char32_t codePoint);

// One line of a split: its text without the "\n" and without a "\r" that ended it.
struct SplitLine {
    std::string_view text;
    bool carriageReturn = false;  // a "\r" ended the line and is left out of `text`
    bool newline = false;         // a "\n" follows the line: it is not the text's last
};

struct LineWalk {
    // The line that begins at `begin` of `text`.
    [[nodiscard]] static SplitLine at(std::string_view text, std::size_t begin);
    [[nodiscard]] static std::optional<SplitLine> first(std::string_view text) { return at(text, 0); }
    [[nodiscard]] static std::optional<SplitLine> next(std::string_view text, const SplitLine& line);
};

// The lines of `text`: `for (const SplitLine line : splitLines(text))`.
[[nodiscard]] inline TextWalk<SplitLine, LineWalk> splitLines(std::string_view text) {
    return TextWalk<SplitLine, LineWalk>(text);
}

}  // namespace engine
