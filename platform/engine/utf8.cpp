/*
 * Decodes and encodes UTF-8 and cuts text into lines. The whole-text functions go through
 * utf8Characters, which calls decodeUtf8At at each offset, so checking and converting agree on
 * what is ill-formed. Lines are views into the caller's text, which must outlive them.
 */
#include "platform/engine/utf8.h"

namespace engine {

namespace {

[[nodiscard]] bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

Utf8Char decodeUtf8At(std::string_view text, std::size_t offset) {
    const std::string_view rest = text.substr(offset);
    const auto lead = static_cast<unsigned char>(rest[0]);
    if (lead < 0x80) return {lead, offset, 1, true};
    // The length a lead byte announces, and the range of the second byte that keeps out
    // overlong forms, surrogates and code points past U+10FFFF.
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
        return {replacementCharacter, offset, 1, false};
    }
    // The bytes that follow the lead while they may still continue the sequence.
    std::size_t taken = 1;
    while (taken < length && taken < rest.size()) {
        const auto byte = static_cast<unsigned char>(rest[taken]);
        // Only the second byte has a range that depends on the lead; later ones need just the
        // continuation bits.
        const bool fits = taken == 1 ? byte >= low && byte <= high : continuation(byte);
        if (!fits) break;
        ++taken;
    }
    // Only the bytes that fitted are consumed. In E0 80 the second byte is below A0, so E0 is one
    // replacement and 80 is decoded next as another.
    if (taken < length) return {replacementCharacter, offset, taken, false};
    // The mask keeps the lead's payload bits: 0x0F for length 3. E2 82 AC gives 2, then 0x82, then
    // 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) codePoint = (codePoint << 6) | (static_cast<unsigned char>(rest[i]) & 0x3F);
    return {codePoint, offset, length, true};
}

bool isWellFormedUtf8(std::string_view text) {
    for (const Utf8Char c : utf8Characters(text))
        if (!c.wellFormed) return false;
    return true;
}

void appendCodePoints(std::string_view text, std::u32string& out) {
    for (const Utf8Char c : utf8Characters(text)) out.push_back(c.codePoint);
}

void appendUtf8(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so these values come out as the three bytes EF BF BD.
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacementCharacter;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// `begin` may equal the text's size, which gives the empty last line; a larger value makes substr
// throw.
SplitLine LineWalk::at(std::string_view text, std::size_t begin) {
    const std::size_t newline = text.find('\n', begin);
    SplitLine line;
    line.newline = newline != std::string_view::npos;
    line.text = text.substr(begin, line.newline ? newline - begin : std::string_view::npos);
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.remove_suffix(1);
        line.carriageReturn = true;
    }
    return line;
}

std::optional<SplitLine> LineWalk::next(std::string_view text, const SplitLine& line) {
    if (!line.newline) return std::nullopt;
    // The position comes from the line's pointer, so `line` must be a view into this same `text`.
    // For "a\r\nb" the first line ends at 1, and skipping both marks starts the next at 3.
    const auto end = static_cast<std::size_t>(line.text.data() - text.data()) + line.text.size();
    return at(text, end + (line.carriageReturn ? 1 : 0) + 1);
}

}  // namespace engine
