#include "platform/arabic.h"

#include <unicode/uchar.h>
#include <unicode/ushape.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

#include "platform/arabic/display_order.h"
#include "platform/engine/utf8.h"

namespace engine {
namespace {

constexpr UChar32 kReplacement = 0xFFFD;

[[nodiscard]] bool isTashkeel(char16_t c) {
    if (c >= 0x064B && c <= 0x065F) return true;
    if (c == 0x0670) return true;
    // The presentation forms of the tashkeel; U+FE73 is a letter tail and U+FE75 unassigned.
    return c >= 0xFE70 && c <= 0xFE7F && c != 0xFE73 && c != 0xFE75;
}

// Well-formed UTF-8 decoded here; a line with any ill-formed sequence goes through ICU, whose
// U+FFFD for each ill-formed part it keeps.
[[nodiscard]] bool decodeWellFormed(std::string_view utf8, std::u16string& out) {
    out.resize(utf8.size());  // UTF-16 never needs more units than UTF-8 bytes
    char16_t* to = out.data();
    const auto* from = reinterpret_cast<const unsigned char*>(utf8.data());
    const unsigned char* const end = from + utf8.size();
    auto continuation = [&](std::size_t k) { return from + k < end && (from[k] & 0xC0) == 0x80; };
    while (from < end) {
        const unsigned char b = from[0];
        if (b < 0x80) {
            *to++ = b;
            ++from;
        } else if (b >= 0xC2 && b <= 0xDF && continuation(1)) {
            *to++ = static_cast<char16_t>((b & 0x1F) << 6 | (from[1] & 0x3F));
            from += 2;
        } else if (b >= 0xE0 && b <= 0xEF && continuation(1) && continuation(2)) {
            const char32_t c = (b & 0x0F) << 12 | (from[1] & 0x3F) << 6 | (from[2] & 0x3F);
            if (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF)) return false;
            *to++ = static_cast<char16_t>(c);
            from += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
            const char32_t c = (b & 0x07) << 18 | (from[1] & 0x3F) << 12 | (from[2] & 0x3F) << 6 | (from[3] & 0x3F);
            if (c < 0x10000 || c > 0x10FFFF) return false;
            *to++ = U16_LEAD(c);
            *to++ = U16_TRAIL(c);
            from += 4;
        } else {
            return false;
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return true;
}

void decodeUtf8(std::string_view utf8, std::u16string& out) {
    if (decodeWellFormed(utf8, out)) return;
    out.resize(utf8.size());
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), kReplacement, nullptr, &status);
    out.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
}

// Each code point in UTF-8; an unpaired surrogate as U+FFFD.
void appendUtf8(std::string& out, std::u16string_view text) {
    const std::size_t start = out.size();
    out.resize(start + text.size() * 3);  // one UTF-16 unit is at most three UTF-8 bytes
    char* to = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
            continue;
        }
        if (c < 0x800) {
            *to++ = static_cast<char>(0xC0 | c >> 6);
            *to++ = static_cast<char>(0x80 | (c & 0x3F));
            continue;
        }
        if (U16_IS_SURROGATE(c)) {
            if (U16_IS_SURROGATE_LEAD(c) && i + 1 < text.size() && U16_IS_TRAIL(text[i + 1])) {
                c = U16_GET_SUPPLEMENTARY(c, text[i + 1]);
                ++i;
                *to++ = static_cast<char>(0xF0 | c >> 18);
                *to++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
                *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
                *to++ = static_cast<char>(0x80 | (c & 0x3F));
                continue;
            }
            c = kReplacement;
        }
        *to++ = static_cast<char>(0xE0 | c >> 12);
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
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

// Letter shaping in logical order, from `text` into `out`. Lam-alef ligatures shrink the text,
// spacing tashkeel forms never grow it beyond twice its length; on any ICU failure the line
// stays unshaped.
void shapeLetters(const std::u16string& text, std::u16string& out) {
    constexpr uint32_t options =
        U_SHAPE_LETTERS_SHAPE | U_SHAPE_LENGTH_GROW_SHRINK | U_SHAPE_TEXT_DIRECTION_LOGICAL;
    out.resize(text.size() * 2 + 1);
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), out.data(),
                                   static_cast<int32_t>(out.size()), options, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        out.resize(static_cast<std::size_t>(length));
        status = U_ZERO_ERROR;
        length = u_shapeArabic(text.data(), static_cast<int32_t>(text.size()), out.data(),
                               static_cast<int32_t>(out.size()), options, &status);
    }
    if (U_FAILURE(status)) {
        out = text;
        return;
    }
    out.resize(static_cast<std::size_t>(length));
}

// What one thread's lines go through, kept from one line and one call to the next: the text
// stays UTF-16 from decoding to the display order, and no buffer shrinks.
struct LineShaper {
    arabic::DisplayOrder order;
    std::u16string logical;
    std::u16string shaped;
    std::u16string display;

    void shape(std::string_view utf8, const ShapeOptions& options, std::string& out) {
        decodeUtf8(utf8, logical);
        if (!options.keepDiacritics) std::erase_if(logical, isTashkeel);
        if (logical.empty()) return;
        shapeLetters(logical, shaped);
        restoreCombiningMarks(shaped);
        order.write(shaped, display);
        if (options.hinduDigits) {
            for (char16_t& c : display) {
                if (c >= u'0' && c <= u'9') c = static_cast<char16_t>(0x0660 + (c - u'0'));
            }
        }
        appendUtf8(out, display);
    }
};

}  // namespace

std::string shapeArabic(std::string_view utf8, ShapeOptions options) {
    std::string out;
    out.reserve(utf8.size() * 2);
    thread_local LineShaper shaper;
    for (const SplitLine line : splitLines(utf8)) {
        shaper.shape(line.text, options, out);
        if (line.carriageReturn) out.push_back('\r');
        if (line.newline) out.push_back('\n');
    }
    return out;
}

}  // namespace engine
