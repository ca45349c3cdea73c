#include "platform/engine/log_escape.h"

#include <cstdint>

#include "platform/engine/utf8.h"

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
    // An ill-formed sequence is escaped a byte at a time: none of its bytes starts a
    // well-formed one.
    const Utf8Char c = decodeUtf8At(text, 0);
    if (!c.wellFormed) {
        appendByteEscape(unit, byte);
        return 1;
    }
    if (escapedCodePoint(c.codePoint))
        appendCodePointEscape(unit, c.codePoint);
    else
        unit.append(text.substr(0, c.size));
    return c.size;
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
