// The JPEG decoder of the desktop hosts, through libjpeg: target pictures a package brings as
// photographs or scans. Reading only; the hosts write PNG (png_image.h).
//
// Pictures come out as png_image.h gives them: 8-bit, rows top to bottom, RGBA (alpha opaque)
// or RGB; a grey or CMYK file is converted by libjpeg. The limits are applied as for a PNG file,
// before any pixel is decoded: first the size on disk, then the size in the frame header. A file
// that cannot be read gives nothing and sets `error` to the reason, written to follow the file's
// name ("is not a JPEG picture (...)", "is a damaged JPEG picture (...)"); nothing throws. A file
// that libjpeg warns about (corrupt data, a premature end) is damaged, never half decoded; the
// warnings are not printed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backends/desktop/png_image.h"

namespace engine {

[[nodiscard]] RgbaImage readJpeg(const std::filesystem::path& file, std::string& error, const PictureLimits& limits);
[[nodiscard]] std::optional<RgbImage> readRgbJpeg(const std::filesystem::path& file, std::string& error,
                                                  const PictureLimits& limits);

}  // namespace engine
