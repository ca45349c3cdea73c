// PNG files in and out through libpng: sprites, target pages and screenshots.
//
// Images are 8-bit RGBA, rows top to bottom. readPng converts whatever it reads (palette, grey,
// 16-bit, with or without alpha) to that form; a file that is missing or not a PNG gives an
// empty image and the reason, never an exception, and so does one beyond the limits, judged from
// its size and its header before any pixel is decoded. writePng writes the rows as they are.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/asset_limits.h"

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width x height x 4, rows top to bottom

    [[nodiscard]] bool empty() const { return width == 0 || height == 0; }
    [[nodiscard]] const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The image in `file`; empty, with `error` set, when it cannot be read or is beyond `limits`.
[[nodiscard]] RgbaImage readPng(const std::filesystem::path& file, std::string& error, const PictureLimits& limits);
// Writes `image` to `file`; false, with `error` set ("cannot write FILE (reason)"), when it was
// not written whole: every write and the close are checked. A file that failed is left as it
// is, never removed.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);

}  // namespace engine
