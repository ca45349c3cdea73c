// A picture file of either kind the hosts read, PNG (png_image.h) or JPEG (jpeg_image.h), told
// apart by the file's first bytes (picture_header.h), never by its name. The forms, the limits
// and the reasons are those of the two decoders; a file of neither kind gives nothing, with
// `error` "is not a PNG or JPEG picture".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backends/desktop/png_image.h"

namespace engine {

[[nodiscard]] RgbaImage readImage(const std::filesystem::path& file, std::string& error, const PictureLimits& limits);
[[nodiscard]] std::optional<RgbImage> readRgbImage(const std::filesystem::path& file, std::string& error,
                                                   const PictureLimits& limits);

}  // namespace engine
