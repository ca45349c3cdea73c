/*
 * Reads and writes RGBA pictures with libpng's simplified API, reporting failure through the
 * return value and a reason. Reading checks the limits twice, on the file size and then on the
 * header's dimensions, before it allocates pixels. Writing encodes the whole picture in memory
 * first and only then opens the output.
 */
#include "platform/backends/desktop/renderer/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/backends/desktop/output_file.h"

namespace engine {

RgbaImage readPng(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // The dimensions are not known yet and are passed as 0. A file whose size cannot be read also
    // counts as 0 bytes, which leaves libpng to report why it will not open.
    if (std::string beyond = pictureBeyondLimits(ec ? 0 : bytes, 0, 0, limits); !beyond.empty()) {
        error = "it " + beyond;
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        png_image_free(&image);
        return {};
    }
    if (std::string beyond = pictureBeyondLimits(ec ? 0 : bytes, image.width, image.height, limits); !beyond.empty()) {
        error = "it " + beyond;
        png_image_free(&image);
        return {};
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the buffer from it: 4 bytes per
    // pixel, so a 10 by 5 picture takes 200.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return {};
    }
    return out;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& rgba, std::string& error) {
    // libpng is given no buffer length, so a short pixel vector would be read past its end; a 2 by
    // 2 picture must hold exactly 16 bytes.
    if (rgba.empty() || rgba.pixels.size() != static_cast<std::size_t>(rgba.width) * rgba.height * 4) {
        error = "the image has no pixels";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba.width);
    image.height = static_cast<png_uint_32>(rgba.height);
    image.format = PNG_FORMAT_RGBA;
    // The picture is encoded in memory and written through a checked file. NOTE: libpng's own
    // write_to_file removes the file when a write fails, which deletes a device named as the
    // output (/dev/full, say); here nothing is ever removed.
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    // This first pass only measures the encoded size; the second fills a buffer of that size.
    bool encodedWhole = png_image_write_get_memory_size(image, size, 0, rgba.pixels.data(), 0, nullptr);
    if (encodedWhole) {
        encoded.resize(size);
        encodedWhole = png_image_write_to_memory(&image, encoded.data(), &size, 0, rgba.pixels.data(), 0, nullptr);
    }
    if (!encodedWhole) {
        error = std::string("cannot encode ") + file.string() + " (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    // A picture that cannot be encoded returns before this, leaving an existing file untouched.
    const std::unique_ptr<OutputFile> out = OutputFile::open(file, error);
    if (!out) return false;
    out->write(std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
    // The result of the write is not looked at above; a failure is reported by the close.
    return out->close(error);
}

}  // namespace engine
