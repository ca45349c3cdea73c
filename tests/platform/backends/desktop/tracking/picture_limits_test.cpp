// Both PNG decoders (the renderer's RGBA one and the tracker's RGB one) refuse a picture beyond
// their limits from its size on disk and its header, with the one reason the limits give, before
// they decode a pixel; and the header reader the package check uses reads the same size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/backends/desktop/renderer/png_image.h"
#include "platform/backends/desktop/tracking/png_image.h"
#include "platform/engine/png_header.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace engine {
namespace {

TEST(PictureLimits, EachDecoderRefusesAPictureBeyondItsLimitsFromItsHeader) {
    testing_support::TempDir dir;
    const PictureLimits small{1u << 20, 32, 32};
    const struct {
        const char* what;
        int width, height;
        PictureLimits limits;
        std::string reason;  // empty: read; "{bytes}" stands for the file's size
    } cases[] = {
        {"within", 32, 8, small, ""},
        {"wider", 33, 8, small, "is 33x8 pixels, more than the 32x32 a picture may have"},
        {"higher", 8, 33, small, "is 8x33 pixels, more than the 32x32 a picture may have"},
        {"a larger file", 16, 16, {40, 4096, 4096}, "is {bytes} bytes, more than the 40 a picture file may have"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = dir.path() / (std::string(c.what) + ".png");
        std::string error;
        ASSERT_TRUE(writePng(file, RgbImage{c.width, c.height, std::vector<std::uint8_t>(c.width * c.height * 3, 128)}, error));
        const std::optional<PictureSize> header = readPngSize(file, error);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, static_cast<std::uint32_t>(c.width));
        EXPECT_EQ(header->height, static_cast<std::uint32_t>(c.height));
        std::string reason = c.reason;
        if (const std::size_t at = reason.find("{bytes}"); at != std::string::npos)
            reason.replace(at, 7, std::to_string(std::filesystem::file_size(file)));
        std::string rgbaError, rgbError;
        const RgbaImage rgba = readPng(file, rgbaError, c.limits);
        const std::optional<RgbImage> rgb = readRgbPng(file, rgbError, c.limits);
        if (reason.empty()) {
            EXPECT_EQ(rgba.width, c.width);
            ASSERT_TRUE(rgb);
            EXPECT_EQ(rgb->height, c.height);
            continue;
        }
        EXPECT_TRUE(rgba.empty());
        EXPECT_EQ(rgbaError, "it " + reason);
        EXPECT_FALSE(rgb);
        EXPECT_EQ(rgbError, file.string() + " " + reason);
    }
}

TEST(PictureLimits, TheHeaderReaderRefusesWhatDoesNotOpenAsAPng) {
    testing_support::TempDir dir;
    std::string why;
    EXPECT_FALSE(readPngSize(dir.path() / "missing.png", why));
    EXPECT_EQ(why, "cannot be opened");
    const std::filesystem::path text = dir.path() / "text.png";
    testing_support::writeFile(text, "a text that ends before any PNG header could");
    EXPECT_FALSE(readPngSize(text, why));
    EXPECT_EQ(why, "is not a PNG picture");
}

}  // namespace
}  // namespace engine
