// The one PNG codec of the desktop hosts, through libpng: the renderer's sprites, textures and
// screenshots, the tracker's target pages and clip frames, and the tools that draw pictures.
//
// Pictures are 8-bit, rows top to bottom: RGBA for drawing, RGB for tracking. Reading takes any
// PNG (palette, grey, 16-bit, with or without alpha) and gives that form; an RGB read gives the
// colours of the RGBA read with the alpha dropped, not blended. Before any pixel is decoded, a
// file beyond `limits` is refused, first from its size on disk and then from the size in its
// header; a picture held in memory (a model's texture) is read the same way, its byte count
// standing for the size on disk. A picture that cannot be read gives an empty picture and sets
// `error` to the reason, written to follow the file's name ("is not a PNG picture (...)", "is
// 33x8 pixels, more than ..."), so that each caller names the file its own way; nothing throws.
// Writing encodes the rows as they are and puts them out through a checked file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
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

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width x height x 3, rows top to bottom
};

// The picture in `file` as RGBA; empty, with `error` set, when it cannot be read or is beyond
// `limits`.
[[nodiscard]] RgbaImage readPng(const std::filesystem::path& file, std::string& error, const PictureLimits& limits);
// The picture whose PNG bytes are `bytes`, as RGBA; empty, with `error` set as readPng() sets
// it, when they cannot be decoded or are beyond `limits`.
[[nodiscard]] RgbaImage decodePng(std::span<const std::uint8_t> bytes, std::string& error, const PictureLimits& limits);
// The picture in `file` as RGB; nothing, with `error` set, when it cannot be read or is beyond
// `limits`.
[[nodiscard]] std::optional<RgbImage> readRgbPng(const std::filesystem::path& file, std::string& error,
                                                 const PictureLimits& limits);

// Writes `image` to `file`; false, with `error` set ("cannot write FILE (reason)"), when it was
// not written whole: every write and the close are checked. A file that failed is left as it
// is, never removed.
bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string& error);

}  // namespace engine
