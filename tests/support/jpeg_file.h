// JPEG files for tests: an RGB picture encoded through libjpeg at a given quality, so that the
// decoder and the folders of posters have real JPEG files to read.
#pragma once

#include <filesystem>

#include "platform/backends/desktop/png_image.h"

namespace testing_support {

// Writes `image` to `file`; false when the file cannot be written.
bool writeJpeg(const std::filesystem::path& file, const engine::RgbImage& image, int quality = 95);

}  // namespace testing_support
