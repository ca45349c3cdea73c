#include "platform/engine/log_escape.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char hexDigits[] = "0123456789abcdef";

void appendByteEscape(std::string& out, unsigned char byte) {
    out += "\\x";
    out += hexDigits[byte >> 4];
    out += hexDigits[byte & 0xF];
}

void appendCodePointEscape(std::string& out, char32_t c) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += hexDigits[(c >> shift) & 0xF];
}

[[nodiscard]] bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence at the start of `text` (2 to 4) and its code
// point, or 0 when the bytes there do not form one. The ranges of the second byte are those
// that exclude overlong forms, surrogates and code points past U+10FFFF.
std::size_t wellFormedSequence(std::string_view text, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!continuation(static_cast<unsigned char>(text[i]))) return 0;
    codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    return length;
}

[[nodiscard]] bool escapedCodePoint(char32_t c) {
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Appends the escaped form of the character or byte at the start of `text` to `unit` and
// returns how many bytes of `text` it took.
std::size_t escapeOne(std::string_view text, std::string& unit) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte < 0x80) {
        switch (byte) {
            case '\\': unit += "\\\\"; break;
            case '\n': unit += "\\n"; break;
            case '\r': unit += "\\r"; break;
            case '\t': unit += "\\t"; break;
            default:
                if (byte < 0x20 || byte == 0x7F)
                    appendByteEscape(unit, byte);
                else
                    unit += static_cast<char>(byte);
        }
        return 1;
    }
    char32_t codePoint = 0;
    const std::size_t length = wellFormedSequence(text, codePoint);
    if (length == 0) {
        appendByteEscape(unit, byte);
        return 1;
    }
    if (escapedCodePoint(codePoint))
        appendCodePointEscape(unit, codePoint);
    else
        unit.append(text.substr(0, length));
    return length;
}

}  // namespace

std::string escapeForLog(std::string_view text, std::size_t cap) {
    std::string out;
    out.reserve(text.size() < cap ? text.size() : cap);
    std::string unit;
    for (std::size_t at = 0; at < text.size();) {
        unit.clear();
        const std::size_t taken = escapeOne(text.substr(at), unit);
        if (out.size() + unit.size() > cap) {
            out += " [cut: " + std::to_string(text.size()) + " bytes in all]";
            return out;
        }
        out += unit;
        at += taken;
    }
    return out;
}

}  // namespace engine
