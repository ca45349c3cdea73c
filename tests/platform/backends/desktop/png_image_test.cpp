// The PNG codec refuses a picture beyond its limits from its size on disk and its header, with
// the one reason the limits give, before it decodes a pixel, in both pixel forms and from a file
// or from bytes in memory alike; the header reader the package check uses reads the same size.
// What cannot be read at all gives a reason, and every form carries the same colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>

#include "platform/backends/desktop/png_image.h"
#include "platform/engine/png_header.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace engine {
namespace {

constexpr PictureLimits roomy{16u << 20, 4096, 4096};

// The picture whose PNG bytes are those of `file`, decoded from memory.
RgbaImage decodedFromMemory(const std::filesystem::path& file, std::string& error, const PictureLimits& limits) {
    const std::string bytes = testing_support::readFile(file);
    return decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error, limits);
}

TEST(PngImage, EveryFormRefusesAPictureBeyondTheLimitsFromItsHeader) {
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
        std::string rgbaError, rgbError, memoryError;
        const RgbaImage rgba = readPng(file, rgbaError, c.limits);
        const std::optional<RgbImage> rgb = readRgbPng(file, rgbError, c.limits);
        const RgbaImage decoded = decodedFromMemory(file, memoryError, c.limits);
        if (reason.empty()) {
            EXPECT_EQ(rgba.width, c.width);
            ASSERT_TRUE(rgb);
            EXPECT_EQ(rgb->height, c.height);
            EXPECT_EQ(decoded.height, c.height);
            continue;
        }
        EXPECT_TRUE(rgba.empty());
        EXPECT_EQ(rgbaError, reason);
        EXPECT_FALSE(rgb);
        EXPECT_EQ(rgbError, reason);
        EXPECT_TRUE(decoded.empty());
        EXPECT_EQ(memoryError, reason);
    }
}

TEST(PngImage, WhatDoesNotOpenAsAPngIsRefusedWithItsReason) {
    testing_support::TempDir dir;
    const std::filesystem::path text = dir.path() / "text.png";
    testing_support::writeFile(text, "a text that ends before any PNG header could");
    const std::filesystem::path cut = dir.path() / "cut.png";
    {
        std::string error;
        ASSERT_TRUE(writePng(cut, RgbImage{64, 64, std::vector<std::uint8_t>(64 * 64 * 3, 9)}, error));
        const std::string bytes = testing_support::readFile(cut);
        testing_support::writeFile(cut, bytes.substr(0, bytes.size() / 2));
    }
    const struct {
        const char* what;
        std::filesystem::path file;
        std::string reasonStart;  // what the reason begins with
        std::string header;       // the header reader's reason; empty: it reads the header
    } cases[] = {
        {"missing", dir.path() / "missing.png", "cannot be opened", "cannot be opened"},
        {"text", text, "is not a PNG picture (", "is not a PNG picture"},
        {"cut short", cut, "is a damaged PNG picture (", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rgbaError, rgbError, why;
        EXPECT_TRUE(readPng(c.file, rgbaError, roomy).empty());
        EXPECT_FALSE(readRgbPng(c.file, rgbError, roomy));
        EXPECT_EQ(rgbaError.substr(0, c.reasonStart.size()), c.reasonStart) << rgbaError;
        EXPECT_EQ(rgbError, rgbaError);
        if (std::filesystem::exists(c.file)) {
            std::string memoryError;
            EXPECT_TRUE(decodedFromMemory(c.file, memoryError, roomy).empty());
            EXPECT_EQ(memoryError.substr(0, c.reasonStart.size()), c.reasonStart) << "the same bytes in memory: " << memoryError;
        }
        EXPECT_EQ(readPngSize(c.file, why).has_value(), c.header.empty());
        EXPECT_EQ(why, c.header);
    }
}

TEST(PngImage, EveryFormReadsTheColoursWrittenAndTheRgbFormDropsAlpha) {
    testing_support::TempDir dir;
    RgbaImage picture{3, 2, {}};
    for (int i = 0; i < 6; ++i) {
        const auto v = static_cast<std::uint8_t>(40 * i);
        picture.pixels.insert(picture.pixels.end(), {v, static_cast<std::uint8_t>(255 - v), 7, static_cast<std::uint8_t>(30 * i)});
    }
    const std::filesystem::path file = dir.path() / "colours.png";
    std::string error;
    ASSERT_TRUE(writePng(file, picture, error)) << error;
    const RgbaImage rgba = readPng(file, error, roomy);
    EXPECT_EQ(rgba.pixels, picture.pixels);
    EXPECT_EQ(decodedFromMemory(file, error, roomy).pixels, picture.pixels);
    const std::optional<RgbImage> rgb = readRgbPng(file, error, roomy);
    ASSERT_TRUE(rgb);
    ASSERT_EQ(rgb->rgb.size(), 6u * 3);
    for (std::size_t i = 0; i < 6; ++i)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(rgb->rgb[i * 3 + c], picture.pixels[i * 4 + c]) << i << " " << c;
    // A picture without alpha reads back as it was written, in both forms.
    ASSERT_TRUE(writePng(file, *rgb, error)) << error;
    EXPECT_EQ(readRgbPng(file, error, roomy)->rgb, rgb->rgb);
    const RgbaImage opaque = readPng(file, error, roomy);
    ASSERT_EQ(opaque.pixels.size(), 6u * 4);
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(opaque.pixels[i * 4 + 3], 255) << i;
}

}  // namespace
}  // namespace engine
