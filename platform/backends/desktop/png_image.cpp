#include "platform/backends/desktop/png_image.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/backends/desktop/output_file.h"

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Frees libpng's state of a read or a write on every way out.
struct ImageGuard {
    png_image& image;
    ~ImageGuard() { png_image_free(&image); }
};

// Reads the picture that `image` has begun to read, `bytes` long, as 8-bit RGBA (`channels` 4)
// or RGB (3), its size in `width` and `height`; false, with `error` set, when it is not a PNG
// (`begun` false), is beyond `limits` or is damaged. The header's size is checked before any
// row is decoded.
bool finishDecode(png_image& image, bool begun, std::uintmax_t bytes, std::string& error, const PictureLimits& limits,
                  int channels, int& width, int& height, std::vector<std::uint8_t>& pixels) {
    if (!begun) {
        error = std::string("is not a PNG picture (") + image.message + ")";
        return false;
    }
    if (std::string beyond = pictureBeyondLimits(bytes, image.width, image.height, limits); !beyond.empty()) {
        error = beyond;
        return false;
    }
    // An RGB read of a picture with alpha reads it as RGBA and drops the alpha afterwards:
    // libpng would blend it into the colours instead.
    const bool dropAlpha = channels == 3 && (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = channels == 4 || dropAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = std::string("is a damaged PNG picture (") + image.message + ")";
        pixels.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    if (dropAlpha) {
        // Each pixel moves to an offset no later than its own, so the alpha is dropped in place.
        const std::size_t count = static_cast<std::size_t>(width) * height;
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t c = 0; c < 3; ++c) pixels[i * 3 + c] = pixels[i * 4 + c];
        pixels.resize(count * 3);
    }
    return true;
}

// The picture in `file`, as finishDecode() gives it. The size on disk is checked against
// `limits` before the file is opened.
bool decodeFile(const std::filesystem::path& file, std::string& error, const PictureLimits& limits, int channels,
                int& width, int& height, std::vector<std::uint8_t>& pixels) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const std::uintmax_t bytes = ec ? 0 : size;
    if (std::string beyond = pictureBeyondLimits(bytes, 0, 0, limits); !beyond.empty()) {
        error = beyond;
        return false;
    }
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const ImageGuard guard{image};
    const bool begun = png_image_begin_read_from_stdio(&image, in.get()) != 0;
    return finishDecode(image, begun, bytes, error, limits, channels, width, height, pixels);
}

bool encode(const std::filesystem::path& file, const std::uint8_t* pixels, int width, int height,
            png_uint_32 format, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // The picture is encoded in memory and written through a checked file. NOTE: libpng's own
    // write_to_file removes the file when a write fails, which deletes a device named as the
    // output (/dev/full, say); here nothing is ever removed.
    png_alloc_size_t size = 0;
    std::vector<std::uint8_t> encoded;
    bool encodedWhole = png_image_write_get_memory_size(image, size, 0, pixels, 0, nullptr);
    if (encodedWhole) {
        encoded.resize(size);
        encodedWhole = png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels, 0, nullptr);
    }
    if (!encodedWhole) {
        error = std::string("cannot encode ") + file.string() + " (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    const std::unique_ptr<OutputFile> out = OutputFile::open(file, error);
    if (!out) return false;
    out->write(std::string_view(reinterpret_cast<const char*>(encoded.data()), size));
    return out->close(error);
}

}  // namespace

RgbaImage readPng(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    RgbaImage out;
    if (!decodeFile(file, error, limits, 4, out.width, out.height, out.pixels)) return {};
    return out;
}

std::optional<RgbImage> readRgbPng(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    RgbImage out;
    if (!decodeFile(file, error, limits, 3, out.width, out.height, out.rgb)) return std::nullopt;
    return out;
}

RgbaImage decodePng(std::span<const std::uint8_t> bytes, std::string& error, const PictureLimits& limits) {
    if (std::string beyond = pictureBeyondLimits(bytes.size(), 0, 0, limits); !beyond.empty()) {
        error = beyond;
        return {};
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const ImageGuard guard{image};
    const bool begun = png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) != 0;
    RgbaImage out;
    if (!finishDecode(image, begun, bytes.size(), error, limits, 4, out.width, out.height, out.pixels)) return {};
    return out;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        error = "the image has no pixels";
        return false;
    }
    return encode(file, image.pixels.data(), image.width, image.height, PNG_FORMAT_RGBA, error);
}

bool writePng(const std::filesystem::path& file, const RgbImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgb.size() != static_cast<std::size_t>(image.width) * image.height * 3) {
        error = "the image has no pixels";
        return false;
    }
    return encode(file, image.rgb.data(), image.width, image.height, PNG_FORMAT_RGB, error);
}

}  // namespace engine
