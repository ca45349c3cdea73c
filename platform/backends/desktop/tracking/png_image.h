// PNG files read into and written from 8-bit pixels, through libpng. Reading takes any PNG
// (palette, grey, 16-bit, with or without alpha) and gives RGB, rows top to bottom; alpha is
// dropped. A file that cannot be read gives nothing and says why in `error`; nothing throws. A
// file beyond the limits is refused from its size and header, before any pixel is decoded.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/asset_limits.h"

namespace engine {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes
};

// Named apart from the renderer's RGBA reader: the two share a namespace and their parameters.
[[nodiscard]] std::optional<RgbImage> readRgbPng(const std::filesystem::path& file, std::string& error,
                                                 const PictureLimits& limits);
// Writes `image` losslessly; false (with `error` set) when the file cannot be written.
[[nodiscard]] bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string& error);

}  // namespace engine
