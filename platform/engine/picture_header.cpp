/*
 * Picks the header reader for a picture by sniffing its first three bytes, then passes that
 * reader's size and reason straight through.
 */
#include "platform/engine/picture_header.h"

#include <fstream>

#include "platform/engine/jpeg_header.h"

namespace engine {

PictureKind pictureKindOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[3] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file that failed to open also ends here, because the failed read leaves gcount at 0.
    if (in.gcount() < 3) return PictureKind::none;
    if (head[0] == 0x89 && head[1] == 'P' && head[2] == 'N') return PictureKind::png;
    if (head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return PictureKind::jpeg;
    return PictureKind::none;
}

std::optional<PictureSize> readPictureSize(const std::filesystem::path& file, std::string& why) {
    switch (pictureKindOf(file)) {
        case PictureKind::png: return readPngSize(file, why);
        case PictureKind::jpeg: return readJpegSize(file, why);
        case PictureKind::none: break;
    }
    // With an error_code a missing path does not throw; it counts as not regular, giving "cannot
    // be opened".
    std::error_code ec;
    why = std::filesystem::is_regular_file(file, ec) ? "is not a PNG or JPEG picture" : "cannot be opened";
    return std::nullopt;
}

}  // namespace engine
