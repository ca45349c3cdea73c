/*
 * Encodes an RGB picture row by row with libjpeg into a stdio file.
 */
#include "support/jpeg_file.h"

#include <cstdio>
#include <jpeglib.h>

namespace testing_support {

bool writeJpeg(const std::filesystem::path& file, const engine::RgbImage& image, int quality) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space set above, and they reset the quality, so the
    // quality is set after them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
    while (info.next_scanline < info.image_height) {
        // Rows lie without padding: at width 10, row 2 starts at byte 60. libjpeg takes a
        // non-const pointer but only reads the row.
        JSAMPROW row = const_cast<JSAMPLE*>(image.rgb.data() + stride * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may fail to reach the disk only at the close, so its result counts.
    return std::fclose(out) == 0;
}

}  // namespace testing_support
