/*
 * Sends a picture file to the decoder its content calls for, in RGBA or RGB form. The chosen
 * decoder opens the path itself and sets its own error; a reason is written here only when neither
 * kind matched.
 */
#include "platform/backends/desktop/picture_file.h"

#include "platform/backends/desktop/jpeg_image.h"
#include "platform/engine/picture_header.h"

namespace engine {

namespace {
std::string neitherKind(const std::filesystem::path& file) {
    // With an error code the check does not throw: a missing file gives false, as a folder does,
    // and both read as "cannot be opened".
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? "is not a PNG or JPEG picture" : "cannot be opened";
}
}  // namespace

RgbaImage readImage(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    switch (pictureKindOf(file)) {
        case PictureKind::png: return readPng(file, error, limits);
        case PictureKind::jpeg: return readJpeg(file, error, limits);
        case PictureKind::none: break;
    }
    error = neitherKind(file);
    return {};
}

std::optional<RgbImage> readRgbImage(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    switch (pictureKindOf(file)) {
        case PictureKind::png: return readRgbPng(file, error, limits);
        case PictureKind::jpeg: return readRgbJpeg(file, error, limits);
        case PictureKind::none: break;
    }
    error = neitherKind(file);
    return std::nullopt;
}

}  // namespace engine
