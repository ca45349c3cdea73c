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
#include <string>
#include <string_view>

namespace engine {

inline constexpr char32_t replacementCharacter = 0xFFFD;

// One character of a walk: its code point (U+FFFD when ill-formed) and where its bytes stand.
struct Utf8Char {
    char32_t codePoint = 0;
    std::size_t offset = 0;
    std::size_t size = 0;
    bool wellFormed = false;
};

// The character whose bytes begin at `offset` of `text` (which must hold a byte there).
[[nodiscard]] Utf8Char decodeUtf8At(std::string_view text, std::size_t offset);

// The characters of `text`, for a range-for: `for (const Utf8Char c : utf8Characters(text))`.
class Utf8Characters {
public:
    class Iterator {
    public:
        using value_type = Utf8Char;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(std::string_view text) : text_(text) { load(0); }
        [[nodiscard]] const Utf8Char& operator*() const { return current_; }
        Iterator& operator++() {
            load(current_.offset + current_.size);
            return *this;
        }
        void operator++(int) { ++*this; }
        [[nodiscard]] bool operator==(std::default_sentinel_t) const { return current_.size == 0; }

    private:
        void load(std::size_t offset) { current_ = offset < text_.size() ? decodeUtf8At(text_, offset) : Utf8Char{}; }
        std::string_view text_;
        Utf8Char current_;
    };

    explicit Utf8Characters(std::string_view text) : text_(text) {}
    [[nodiscard]] Iterator begin() const { return Iterator(text_); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text_;
};

[[nodiscard]] inline Utf8Characters utf8Characters(std::string_view text) { return Utf8Characters(text); }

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

// The lines of `text`, for a range-for: `for (const SplitLine line : splitLines(text))`.
class SplitLines {
public:
    class Iterator {
    public:
        using value_type = SplitLine;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(std::string_view text) : text_(text) { load(0); }
        [[nodiscard]] const SplitLine& operator*() const { return current_; }
        Iterator& operator++() {
            if (current_.newline) load(next_);
            else done_ = true;
            return *this;
        }
        void operator++(int) { ++*this; }
        [[nodiscard]] bool operator==(std::default_sentinel_t) const { return done_; }

    private:
        void load(std::size_t begin);
        std::string_view text_;
        SplitLine current_;
        std::size_t next_ = 0;
        bool done_ = false;
    };

    explicit SplitLines(std::string_view text) : text_(text) {}
    [[nodiscard]] Iterator begin() const { return Iterator(text_); }
    [[nodiscard]] std::default_sentinel_t end() const { return {}; }

private:
    std::string_view text_;
};

[[nodiscard]] inline SplitLines splitLines(std::string_view text) { return SplitLines(text); }

}  // namespace engine
