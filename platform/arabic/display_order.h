// Display order of one line of UTF-16 text at a right-to-left paragraph level, written from the
// line's bidi levels: unit for unit what ICU's ubidi_writeReordered gives with
// UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS | UBIDI_KEEP_BASE_COMBINING.
//
// Per line, in this order:
//   1. the levels. A plain line, made only of Arabic letters and their presentation forms,
//      tashkeel marks right after a letter, ASCII letters, European digits and spaces, has its
//      levels worked out here with the few bidi rules such a line can meet (marks take their
//      letter's type; a number after Arabic letters is an Arabic number; a number after Latin
//      letters is Latin; spaces between two runs of one direction take it, other spaces the
//      paragraph's; spaces that end the line stay at the paragraph level). Any other line goes
//      through ICU's bidi pass (ubidi_setPara), which stays open from one line to the next;
//   2. the visual runs, from those levels;
//   3. each run written: a left-to-right run as it stands, less its bidi controls; a
//      right-to-left run reversed by characters, every combining mark staying after its base,
//      the base mirrored (a bracket becomes its partner), a base that is a bidi control left out.
//      The few lines whose writing differs between ICU versions (a bidi control carrying
//      combining marks in a right-to-left run, a mirror of another length) are written by
//      ubidi_writeReordered itself.
// On any ICU failure the line stays in logical order. The buffers grow to the longest line and
// are kept: a line allocates nothing once they have.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct UBiDi;

namespace engine::arabic {

class DisplayOrder {
public:
    DisplayOrder();
    ~DisplayOrder();
    DisplayOrder(const DisplayOrder&) = delete;
    DisplayOrder& operator=(const DisplayOrder&) = delete;

    // Replaces `out` with `logical` in display order.
    void write(std::u16string_view logical, std::u16string& out);

    struct Run {
        std::int32_t start;
        std::int32_t length;
        bool rightToLeft;
    };

private:
    // Each fills runs_ in visual order; false when the line is not theirs to order.
    [[nodiscard]] bool plainRuns(std::u16string_view line);
    [[nodiscard]] bool bidiRuns(std::u16string_view line);
    // False when the line is one that ubidi_writeReordered must write itself.
    [[nodiscard]] bool writeRuns(std::u16string_view line, std::u16string& out) const;
    void writeThroughIcu(std::u16string_view line, std::u16string& out);

    UBiDi* bidi_;
    std::vector<Run> runs_;
    std::vector<std::uint8_t> types_;
};

// ICU's answers for the code points that the quick answers below leave to it.
[[nodiscard]] char32_t icuMirrorOf(char32_t c);
[[nodiscard]] bool icuIsCombining(char32_t c);

// The mirrored partner of `c` (a bracket's other half), or `c`. ASCII and the Arabic blocks
// are answered here: no character of the Arabic block or of Arabic Presentation Forms-B has a
// mirror.
[[nodiscard]] inline char32_t mirrorOf(char32_t c) {
    if (c < 0x80) {
        switch (c) {
            case U'(': return U')';
            case U')': return U'(';
            case U'<': return U'>';
            case U'>': return U'<';
            case U'[': return U']';
            case U']': return U'[';
            case U'{': return U'}';
            case U'}': return U'{';
            default: return c;
        }
    }
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFE70 && c <= 0xFEFF)) return c;
    return icuMirrorOf(c);
}

// Whether `c` is a combining mark (general category Mn, Mc or Me); below U+0300, the Arabic
// letters, tashkeel and presentation forms are answered here.
[[nodiscard]] inline bool isCombining(char32_t c) {
    if (c < 0x0300) return false;
    if (c >= 0x0620 && c <= 0x064A) return false;
    if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return true;
    if (c >= 0xFE70 && c <= 0xFEFC) return false;
    return icuIsCombining(c);
}

}  // namespace engine::arabic
