// The size of a PNG picture from its header alone: the signature and the IHDR chunk that every
// PNG file opens with (the first 24 bytes), read without decoding anything, so that a picture's
// caps can be checked before it is read. The header's checksum is not verified here; a decoder
// that reads the picture does that.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

// The size the file's header states; std::nullopt, with the reason in `why` ("is not a PNG
// picture"), when the file cannot be read or does not open as a PNG file does.
[[nodiscard]] std::optional<PictureSize> readPngSize(const std::filesystem::path& file, std::string& why);
// The same for a picture's bytes held in memory (a model's texture), of which the first 24 are read.
[[nodiscard]] std::optional<PictureSize> pngSizeOf(std::string_view bytes, std::string& why);

}  // namespace engine
