#include "platform/engine/png_header.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
}

}  // namespace

std::optional<PictureSize> readPngSize(const std::filesystem::path& file, std::string& why) {
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    // Signature (8), the IHDR chunk's length (4, always 13) and type (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()) || std::memcmp(head.data(), signature, 8) != 0 ||
        bigEndian(head.data() + 8) != 13 || std::memcmp(head.data() + 12, "IHDR", 4) != 0) {
        why = "is not a PNG picture";
        return std::nullopt;
    }
    return PictureSize{bigEndian(head.data() + 16), bigEndian(head.data() + 20)};
}

}  // namespace engine
