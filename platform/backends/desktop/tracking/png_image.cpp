/*
 * Decodes PNG files into tightly packed RGB rows and encodes such rows again, turning libpng's
 * error jumps into a false or empty result with a message. Reading checks the limits twice, first
 * with the file's size and then with the header's dimensions, before the pixel buffer is
 * allocated. Writing hands libpng's output to an OutputFile, whose close() has the last word on
 * success.
 */
#include "platform/backends/desktop/tracking/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/backends/desktop/output_file.h"

namespace engine {

namespace {
struct FileCloser {
    // unique_ptr calls this only for a non-null pointer, so a failed fopen is not closed, while an
    // opened file is closed on every return.
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

std::optional<RgbImage> readRgbPng(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // The dimensions are passed as 0 because the header has not been read yet; a size that could
    // not be determined is passed as 0 too.
    if (std::string beyond = pictureBeyondLimits(ec ? 0 : bytes, 0, 0, limits); !beyond.empty()) {
        error = file.string() + " " + beyond;
        return std::nullopt;
    }
    File in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, in.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        error = file.string() + " is not a PNG file";
        return std::nullopt;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    RgbImage image;
    std::vector<png_bytep> rows;
    // libpng reports a damaged file by jumping back here; nothing below holds a resource then
    // but the structs, which are destroyed on both ways out.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = file.string() + " is a damaged PNG file";
        return std::nullopt;
    }
    png_init_io(png, in.get());
    // The signature check has already consumed these 8 bytes, so libpng must be told not to expect
    // them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    if (std::string beyond = pictureBeyondLimits(ec ? 0 : bytes, png_get_image_width(png, info),
                                                 png_get_image_height(png, info), limits);
        !beyond.empty()) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = file.string() + " " + beyond;
        return std::nullopt;
    }
    // Together these settings bring every colour type to 3 bytes a pixel, which the buffer size
    // below relies on. A 16-bit grey pixel with alpha goes from 4 bytes to 2, then 1 without
    // alpha, then 3 as RGB. They must be set before png_read_update_info, which makes them take
    // effect.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_strip_alpha(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    rows.resize(static_cast<std::size_t>(image.height));
    // libpng decodes straight into the image through these pointers, so `rgb` must not be resized
    // after this. With a width of 100, row 2 starts at byte 600.
    for (int y = 0; y < image.height; ++y) rows[y] = image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string& error) {
    const std::unique_ptr<OutputFile> out = OutputFile::open(file, error);
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to write " + file.string();
        return false;
    }
    // Every byte goes through the checked file, which keeps the first error for close().
    png_set_write_fn(
        png, out.get(),
        [](png_structp p, png_bytep data, png_size_t size) {
            // libpng takes a plain function pointer, so the lambda cannot capture the file and
            // fetches it from the io pointer instead.
            static_cast<OutputFile*>(png_get_io_ptr(p))->write(std::string_view(reinterpret_cast<const char*>(data), size));
        },
        [](png_structp) {});
    // Fast compression: test clips are written often and read once.
    png_set_compression_level(png, 1);
    // libpng refuses a zero width or height here and jumps back to the setjmp above. The pixel
    // vector's length is not checked, so it must hold width * height * 3 bytes.
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgb.data() + static_cast<std::size_t>(y) * image.width * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out->close(error);
}

}  // namespace engine
