#include "platform/engine/jpeg_header.h"

#include <fstream>

namespace engine {

namespace {

// Start-of-frame markers: 0xC0 to 0xCF less DHT (0xC4), JPG (0xC8) and DAC (0xCC).
bool isFrameMarker(int marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, with no length: TEM and the restart markers.
bool standsAlone(int marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}  // namespace

std::optional<PictureSize> readJpegSize(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    const auto byte = [&]() -> int {
        const int c = in.get();
        return in ? c : -1;
    };
    why = "is not a JPEG picture";
    if (byte() != 0xFF || byte() != 0xD8) return std::nullopt;
    for (;;) {
        int c = byte();
        if (c != 0xFF) return std::nullopt;
        // Any number of fill bytes may stand before a marker.
        while (c == 0xFF) c = byte();
        if (c < 0 || c == 0xD9 || c == 0xDA) return std::nullopt;  // the end, or scan data, before a frame
        if (standsAlone(c)) continue;
        const int high = byte(), low = byte();
        if (high < 0 || low < 0) return std::nullopt;
        const int length = (high << 8) | low;
        if (length < 2) return std::nullopt;
        if (isFrameMarker(c)) {
            // Sample precision (1), height (2), width (2).
            const int precision = byte(), h1 = byte(), h0 = byte(), w1 = byte(), w0 = byte();
            if (length < 8 || precision < 0 || w0 < 0) return std::nullopt;
            const PictureSize size{static_cast<std::uint32_t>((w1 << 8) | w0), static_cast<std::uint32_t>((h1 << 8) | h0)};
            if (size.width == 0 || size.height == 0) return std::nullopt;
            why.clear();
            return size;
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return std::nullopt;
    }
}

}  // namespace engine
