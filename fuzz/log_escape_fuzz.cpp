// The log escaper over any bytes: the result is one line of well-formed UTF-8 without a
// control character (C0, DEL, C1), a line or paragraph separator or a bidi control, never longer
// than the cap and its cut note, and when nothing is cut the original text reads back from it
// exactly.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "platform/engine/log_escape.h"

namespace {

// C1 controls, the line and paragraph separators and the bidi embeddings, overrides and
// isolates: the characters the escaper writes as "\uHHHH".
bool escapedCodePoint(unsigned c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Whether well-formed UTF-8 `text` holds one of those characters as it is.
bool holdsEscapedCodePoint(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (escapedCodePoint(c)) return true;
        i += length;
    }
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads an escaped text back: "\\", "\n", "\r", "\t", "\xHH" and "\uHHHH" (C1, the
// separators and the bidi controls). Aborts on anything the escaper never writes.
std::string unescape(std::string_view logged) {
    std::string out;
    for (std::size_t i = 0; i < logged.size(); ++i) {
        if (logged[i] != '\\') {
            out += logged[i];
            continue;
        }
        fuzz::require(i + 1 < logged.size(), "a lone backslash at the end");
        const char kind = logged[++i];
        if (kind == '\\') out += '\\';
        else if (kind == 'n') out += '\n';
        else if (kind == 'r') out += '\r';
        else if (kind == 't') out += '\t';
        else if (kind == 'x' || kind == 'u') {
            const std::size_t digits = kind == 'x' ? 2 : 4;
            fuzz::require(i + digits < logged.size(), "an escape cut short");
            unsigned value = 0;
            for (std::size_t d = 1; d <= digits; ++d) {
                const int v = hexValue(logged[i + d]);
                fuzz::require(v >= 0, "a hex digit that is not one");
                value = value * 16 + static_cast<unsigned>(v);
            }
            i += digits;
            if (kind == 'x') {
                out += static_cast<char>(value);
            } else {
                fuzz::require(escapedCodePoint(value), "a \\u escape of a character that is kept as it is");
                if (value < 0x800) {
                    out += static_cast<char>(0xC0 | (value >> 6));
                } else {
                    out += static_cast<char>(0xE0 | (value >> 12));
                    out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
                }
                out += static_cast<char>(0x80 | (value & 0x3F));
            }
        } else {
            fuzz::require(false, "an unknown escape");
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks a cap from 0 to 255 bytes; the rest is the text.
    const std::size_t cap = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::string whole = engine::escapeForLog(text, std::string::npos);
    fuzz::require(fuzz::wellFormedUtf8(whole), "the result is not well-formed UTF-8");
    for (const char c : whole)
        fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a control character is left");
    fuzz::require(!holdsEscapedCodePoint(whole), "a C1 control, a separator or a bidi control is left");
    fuzz::require(unescape(whole) == text, "the text does not read back");

    const std::string cut = engine::escapeForLog(text, cap);
    const std::string note = " [cut: " + std::to_string(text.size()) + " bytes in all]";
    if (whole.size() <= cap) {
        fuzz::require(cut == whole, "a text within the cap was changed");
    } else {
        fuzz::require(cut.size() >= note.size() && cut.compare(cut.size() - note.size(), note.size(), note) == 0,
                      "a cut text lacks its note");
        const std::string kept = cut.substr(0, cut.size() - note.size());
        fuzz::require(kept.size() <= cap, "more than the cap was kept");
        fuzz::require(whole.compare(0, kept.size(), kept) == 0, "the kept part is not the start of the whole");
        fuzz::require(fuzz::wellFormedUtf8(kept), "the cut split a character");
        const std::string back = unescape(kept);
        fuzz::require(text.compare(0, back.size(), back) == 0, "the kept part does not read back as the text's start");
    }
    return 0;
}
