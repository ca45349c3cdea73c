#include "platform/arabic.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>

#include "platform/engine/utf8.h"

namespace engine {
namespace {

constexpr UChar32 kReplacement = 0xFFFD;

struct BidiDeleter {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
using BidiHandle = std::unique_ptr<UBiDi, BidiDeleter>;

[[nodiscard]] bool isTashkeel(char16_t c) {
    if (c >= 0x064B && c <= 0x065F) return true;
    if (c == 0x0670) return true;
    // The presentation forms of the tashkeel; U+FE73 is a letter tail and U+FE75 unassigned.
    return c >= 0xFE70 && c <= 0xFE7F && c != 0xFE73 && c != 0xFE75;
}

// Ill-formed sequences become U+FFFD instead of failing the whole line.
[[nodiscard]] std::u16string toUtf16(std::string_view utf8) {
    std::u16string out(utf8.size(), u'\0');  // UTF-16 never needs more units than UTF-8 bytes
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
    if (U_FAILURE(status)) return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

void appendUtf8(std::string& out, const std::u16string& text) {
    if (text.empty()) return;
    const std::size_t start = out.size();
    out.resize(start + text.size() * 3);  // one UTF-16 unit is at most three UTF-8 bytes
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strToUTF8WithSub(out.data() + start, static_cast<int32_t>(text.size() * 3), &length,
                       text.data(), static_cast<int32_t>(text.size()), kReplacement, nullptr,
                       &status);
    out.resize(U_SUCCESS(status) ? start + static_cast<std::size_t>(length) : start);
}

// The combining mark of a spacing tashkeel form (U+FE70..U+FE7F: an isolated form on a space
// or a medial form on a tatweel), or 0 for any other character.
[[nodiscard]] char16_t combiningMarkOf(char16_t c) {
    // Fathatan, dammatan and kasratan have one form each up to U+FE74; from fatha on every mark
    // has an isolated and a medial form.
    switch (c) {
        case 0xFE70: case 0xFE71: return 0x064B;
        case 0xFE72: return 0x064C;
        case 0xFE74: return 0x064D;
        default: break;
    }
    if (c >= 0xFE76 && c <= 0xFE7F) return static_cast<char16_t>(0x064E + (c - 0xFE76) / 2);
    return 0;
}

// A mark attaches to the character before it (other marks skipped) when that is a letter.
[[nodiscard]] bool followsALetter(const std::u16string& text, std::size_t i) {
    while (i > 0) {
        const char16_t before = text[--i];
        if (combiningMarkOf(before) != 0 || u_getCombiningClass(before) != 0) continue;
        return u_isUAlphabetic(before) && !isTashkeel(before);
    }
    return false;
}

// The spacing forms that ICU gives every kept mark become combining marks again where a letter
// carries them; a mark with no letter before it keeps its spacing form, which draws on its own.
void restoreCombiningMarks(std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t mark = combiningMarkOf(text[i]);
        if (mark != 0 && followsALetter(text, i)) text[i] = mark;
    }
}

// Letter shaping in logical order. Lam-alef ligatures shrink the text, spacing tashkeel forms
// never grow it beyond twice its length; on any ICU failure the line stays unshaped.
[[nodiscard]] std::u16string shapeLetters(const std::u16string& text) {
    constexpr uint32_t options =
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_TEXT_DIRECTION_LOGICAL;
    std::u16string out(text.size() * 2 + 1, u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), out.data(),
                                   static_cast<int32_t>(out.size()), options, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(length), u'\0');
        status = U_ZERO_ERROR;
        length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), out.data(),
                               static_cast<int32_t>(out.size()), options, &status);
    }
    if (U_FAILURE(status)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

// Display order of one line at the right-to-left paragraph level; on any ICU failure the line
// stays in logical order.
[[nodiscard]] std::u16string reorder(const std::u16string& text, UBiDi* bidi) {
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setPara(bidi, text.data(), static_cast<int32_t>(text.size()), UBIDI_RTL, nullptr,
                  &status);
    if (U_FAILURE(status)) return text;
    // A combining mark stays after its letter in a reversed run, where a renderer drawing left
    // to right attaches it. Mirroring and removing controls never lengthen the text.
    constexpr uint16_t options = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS | UBIDI_KEEP_BASE_COMBINING;
    std::u16string out(text.size() + 1, u'\0');
    const int32_t length = ubidi_writeReordered(bidi, out.data(), static_cast<int32_t>(out.size()),
                                                options, &status);
    if (U_FAILURE(status)) return text;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

[[nodiscard]] std::u16string shapeLine(std::string_view utf8, const ShapeOptions& options,
                                       UBiDi* bidi) {
    std::u16string text = toUtf16(utf8);
    if (!options.keepDiacritics) std::erase_if(text, isTashkeel);
    if (text.empty()) return text;
    text = shapeLetters(text);
    restoreCombiningMarks(text);
    if (bidi) text = reorder(text, bidi);
    if (options.hinduDigits) {
        for (char16_t& c : text) {
            if (c >= u'0' && c <= u'9') c = static_cast<char16_t>(0x0660 + (c - u'0'));
        }
    }
    return text;
}

}  // namespace

std::string shapeArabic(std::string_view utf8, ShapeOptions options) {
    std::string out;
    out.reserve(utf8.size() * 2);
    // One bidi object serves every line; without it the lines stay in logical order.
    BidiHandle bidi(ubidi_open());

    for (const SplitLine line : splitLines(utf8)) {
        appendUtf8(out, shapeLine(line.text, options, bidi.get()));
        if (line.carriageReturn) out.push_back('\r');
        if (line.newline) out.push_back('\n');
    }
    return out;
}

}  // namespace engine
