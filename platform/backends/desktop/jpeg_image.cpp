#include "platform/backends/desktop/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
// libjpeg's header needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <memory>

namespace engine {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libjpeg reports a fatal error through error_exit, which must not return: it jumps back to
// the decode with the library's message kept. A warning (emit_message at level -1) is a damaged
// file that libjpeg would go on decoding, a truncated one filled with grey say: it is kept too,
// and the decode refuses the file once it ends. Trace messages (levels 0 and up) are dropped.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
    bool warned;
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    auto* jump = reinterpret_cast<ErrorJump*>(info->err);
    (*info->err->format_message)(info, jump->message);
    std::longjmp(jump->back, 1);
}

void keepWarning(j_common_ptr info, int level) {
    auto* jump = reinterpret_cast<ErrorJump*>(info->err);
    if (level >= 0 || jump->warned) return;
    jump->warned = true;
    (*info->err->format_message)(info, jump->message);
}

// libjpeg's state and the error jump, on the heap: libjpeg changes them after the jump point
// is set, and only memory that is no automatic variable of the jumping function is sure to hold
// those changes after the jump.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorJump jump{};
};

// Decodes into `pixels` (`channels` 3 or 4). Nothing of this frame that the jump could skip has a
// destructor to run: the decoder is owned here, and the jump lands in this frame.
bool decodeInto(std::FILE* in, std::uintmax_t bytes, const PictureLimits& limits, int channels, int& width,
                int& height, std::vector<std::uint8_t>& pixels, std::string& error) {
    const auto decoder = std::make_unique<Decoder>();
    jpeg_decompress_struct& info = decoder->info;
    ErrorJump& jump = decoder->jump;
    info.err = jpeg_std_error(&jump.manager);
    jump.manager.error_exit = jumpBack;
    jump.manager.emit_message = keepWarning;
    // Set after the jump point and read after a jump: volatile, so its value is the one set.
    volatile bool headerRead = false;
    if (setjmp(jump.back)) {
        jpeg_destroy_decompress(&info);
        error = std::string(headerRead ? "is a damaged JPEG picture (" : "is not a JPEG picture (") + jump.message + ")";
        pixels.clear();
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    headerRead = true;
    if (std::string beyond = pictureBeyondLimits(bytes, info.image_width, info.image_height, limits); !beyond.empty()) {
        jpeg_destroy_decompress(&info);
        error = beyond;
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    pixels.resize(stride * height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (jump.warned) {
        error = std::string("is a damaged JPEG picture (") + jump.message + ")";
        pixels.clear();
        return false;
    }
    if (channels == 4) {
        // Widened from the back, so that each pixel moves to an offset no earlier than its own.
        const std::size_t count = static_cast<std::size_t>(width) * height;
        pixels.resize(count * 4);
        for (std::size_t i = count; i-- > 0;) {
            pixels[i * 4 + 3] = 255;
            for (std::size_t c = 3; c-- > 0;) pixels[i * 4 + c] = pixels[i * 3 + c];
        }
    }
    return true;
}

bool decode(const std::filesystem::path& file, std::string& error, const PictureLimits& limits, int channels,
            int& width, int& height, std::vector<std::uint8_t>& pixels) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (std::string beyond = pictureBeyondLimits(ec ? 0 : bytes, 0, 0, limits); !beyond.empty()) {
        error = beyond;
        return false;
    }
    const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = "cannot be opened";
        return false;
    }
    return decodeInto(in.get(), ec ? 0 : bytes, limits, channels, width, height, pixels, error);
}

}  // namespace

RgbaImage readJpeg(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    RgbaImage out;
    if (!decode(file, error, limits, 4, out.width, out.height, out.pixels)) return {};
    return out;
}

std::optional<RgbImage> readRgbJpeg(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    RgbImage out;
    if (!decode(file, error, limits, 3, out.width, out.height, out.rgb)) return std::nullopt;
    return out;
}

}  // namespace engine
