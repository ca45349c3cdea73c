#include "platform/arabic/display_order.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace engine::arabic {
namespace {

// The bidi types a plain line can hold (R only as the start and end of the line, AN only as a
// resolved type).
enum Type : std::uint8_t { AL, L, EN, NSM, WS, R, AN };
constexpr std::uint8_t notPlain = 0xFF;

[[nodiscard]] std::uint8_t plainType(char16_t c) {
    if (c == u' ') return WS;
    if (c < 0x80) {
        if (c >= u'0' && c <= u'9') return EN;
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return L;
        return notPlain;
    }
    if (c >= 0x0620 && c <= 0x064A) return AL;
    if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return NSM;
    if (c >= 0xFE70 && c <= 0xFEFC && c != 0xFE75) return AL;
    return notPlain;
}

[[nodiscard]] bool isBidiControl(char32_t c) {
    return (c >= 0x200C && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The code point that ends at `end` (a surrogate pair when both halves are at or after `begin`).
[[nodiscard]] char32_t codePointBefore(std::u16string_view text, std::int32_t begin, std::int32_t& end) {
    const char16_t last = text[static_cast<std::size_t>(--end)];
    if (U16_IS_TRAIL(last) && end > begin) {
        const char16_t lead = text[static_cast<std::size_t>(end - 1)];
        if (U16_IS_LEAD(lead)) {
            --end;
            return U16_GET_SUPPLEMENTARY(lead, last);
        }
    }
    return last;
}

}  // namespace

char32_t icuMirrorOf(char32_t c) { return static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c))); }

bool icuIsCombining(char32_t c) {
    constexpr std::uint32_t marks = U_GC_MN_MASK | U_GC_MC_MASK | U_GC_ME_MASK;
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & marks) != 0;
}

DisplayOrder::DisplayOrder() : bidi_(ubidi_open()) {}

DisplayOrder::~DisplayOrder() {
    if (bidi_) ubidi_close(bidi_);
}

void DisplayOrder::write(std::u16string_view logical, std::u16string& out) {
    out.clear();
    if (logical.empty()) return;
    if (!bidi_) {
        out.assign(logical);
        return;
    }
    if (!plainRuns(logical) && !bidiRuns(logical)) {
        out.assign(logical);
        return;
    }
    if (!writeRuns(logical, out)) writeThroughIcu(logical, out);
}

// The levels of a plain line: right-to-left (1) or left-to-right (2). The line starts and ends
// at the paragraph's right-to-left level, and no rule of the algorithm but these can apply to
// the types a plain line holds.
bool DisplayOrder::plainRuns(std::u16string_view line) {
    const auto n = static_cast<std::int32_t>(line.size());
    types_.resize(line.size());
    std::uint8_t* types = types_.data();
    // Types, with a mark taking its letter's type (a mark after anything but a letter, or a
    // mark on one, is left to the full pass); numbers after Arabic letters are Arabic numbers,
    // after Latin letters Latin; Arabic letters are right to left from there on.
    std::uint8_t previous = WS;
    std::uint8_t lastStrong = R;
    for (std::int32_t i = 0; i < n; ++i) {
        std::uint8_t t = plainType(line[static_cast<std::size_t>(i)]);
        if (t == NSM) {
            if (previous != AL && previous != L) return false;
            t = previous;
        } else if (t == notPlain) {
            return false;
        }
        previous = t;
        if (t == AL) {
            lastStrong = AL;
            t = R;
        } else if (t == L) {
            lastStrong = L;
        } else if (t == EN) {
            if (lastStrong == AL) t = AN;
            else if (lastStrong == L) t = L;
        }
        types[i] = t;
    }
    // Spaces: the direction around them when both sides agree (numbers count as right to
    // left), the paragraph's otherwise and at the end of the line.
    auto direction = [](std::uint8_t t) -> std::uint8_t { return t == L ? L : R; };
    for (std::int32_t i = 0; i < n;) {
        if (types[i] != WS) {
            ++i;
            continue;
        }
        std::int32_t end = i;
        while (end < n && types[end] == WS) ++end;
        const bool betweenLatin = i > 0 && end < n && direction(types[i - 1]) == L && direction(types[end]) == L;
        for (; i < end; ++i) types[i] = betweenLatin ? L : R;
    }
    // Levels: right to left 1, the rest 2.
    for (std::int32_t i = 0; i < n; ++i) types[i] = types[i] == R ? 1 : 2;
    // Runs of one level, in visual order: at a right-to-left paragraph with levels 1 and 2 the
    // runs stand in reverse.
    runs_.clear();
    std::int32_t runEnd = n;
    while (runEnd > 0) {
        const std::uint8_t level = types[runEnd - 1];
        std::int32_t start = runEnd - 1;
        while (start > 0 && types[start - 1] == level) --start;
        runs_.push_back(Run{start, runEnd - start, level == 1});
        runEnd = start;
    }
    return true;
}

bool DisplayOrder::bidiRuns(std::u16string_view line) {
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi_, line.data(), static_cast<std::int32_t>(line.size()), UBIDI_RTL, nullptr, &status);
    const std::int32_t count = ubidi_countRuns(bidi_, &status);
    if (U_FAILURE(status)) return false;
    runs_.clear();
    for (std::int32_t r = 0; r < count; ++r) {
        Run run{};
        run.rightToLeft = ubidi_getVisualRun(bidi_, r, &run.start, &run.length) == UBIDI_RTL;
        runs_.push_back(run);
    }
    return true;
}

// No run writes more units than it reads: controls are left out and every mirror has its
// character's length.
bool DisplayOrder::writeRuns(std::u16string_view line, std::u16string& out) const {
    out.resize(line.size());
    char16_t* to = out.data();
    for (const Run& run : runs_) {
        const std::int32_t begin = run.start;
        if (!run.rightToLeft) {
            for (std::int32_t i = begin; i < begin + run.length; ++i) {
                const char16_t c = line[static_cast<std::size_t>(i)];
                if (!isBidiControl(c)) *to++ = c;
            }
            continue;
        }
        std::int32_t at = begin + run.length;
        while (at > begin) {
            const std::int32_t clusterEnd = at;
            char32_t base = codePointBefore(line, begin, at);
            while (at > begin && isCombining(base)) base = codePointBefore(line, begin, at);
            const std::int32_t baseLength = U16_LENGTH(base);
            if (isBidiControl(base)) {
                if (clusterEnd - at > baseLength) return false;  // marks on a control
                continue;
            }
            const char32_t mirrored = mirrorOf(base);
            if (mirrored <= 0xFFFF) {
                if (baseLength != 1) return false;
                *to++ = static_cast<char16_t>(mirrored);
            } else {
                if (baseLength != 2) return false;
                *to++ = U16_LEAD(mirrored);
                *to++ = U16_TRAIL(mirrored);
            }
            for (std::int32_t j = at + baseLength; j < clusterEnd; ++j) *to++ = line[static_cast<std::size_t>(j)];
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

void DisplayOrder::writeThroughIcu(std::u16string_view line, std::u16string& out) {
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi_, line.data(), static_cast<std::int32_t>(line.size()), UBIDI_RTL, nullptr, &status);
    constexpr std::uint16_t options = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS | UBIDI_KEEP_BASE_COMBINING;
    out.assign(line.size() + 1, u'\0');
    const std::int32_t length =
        ubidi_writeReordered(bidi_, out.data(), static_cast<std::int32_t>(out.size()), options, &status);
    if (U_FAILURE(status)) {
        out.assign(line);
        return;
    }
    out.resize(static_cast<std::size_t>(length));
}

}  // namespace engine::arabic
