/*
 * Checks the fixed opening of a PNG and takes its size from there; readPngSize only fetches the
 * bytes, and pngSizeOf judges them.
 */
#include "platform/engine/png_header.h"

#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Each byte is widened before its shift, so a high top byte never reaches an int's sign bit. Bytes
// 0, 0, 1, 0 give 256.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

}  // namespace

std::optional<PictureSize> readPngSize(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    char head[24] = {};
    in.read(head, sizeof head);
    // Passing gcount rather than 24 lets pngSizeOf reject a short file instead of parsing the zero
    // padding.
    return pngSizeOf(std::string_view(head, static_cast<std::size_t>(in.gcount())), why);
}

std::optional<PictureSize> pngSizeOf(std::string_view bytes, std::string& why) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature (8), the IHDR chunk's length (4, always 13) and type (4), width (4), height (4).
    const auto* head = reinterpret_cast<const unsigned char*>(bytes.data());
    // The length test must stay first: it stops the later reads from running past the end.
    if (bytes.size() < 24 || std::memcmp(head, signature, 8) != 0 || bigEndian(head + 8) != 13 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        why = "is not a PNG picture";
        return std::nullopt;
    }
    return PictureSize{bigEndian(head + 16), bigEndian(head + 20)};
}

}  // namespace engine
