// The JPEG decoder gives the colours encoded (within what the encoding loses) in both pixel
// forms, refuses a picture beyond its limits from its size on disk and its frame header before
// it decodes a pixel, and refuses a damaged file whole, never half decoded; the header reader the
// package check uses reads the same size. A picture file is told PNG or JPEG by its bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backends/desktop/jpeg_image.h"
#include "platform/backends/desktop/picture_file.h"
#include "platform/engine/jpeg_header.h"
#include "platform/engine/picture_header.h"
#include "support/files.h"
#include "support/jpeg_file.h"
#include "support/test_engine.h"

namespace engine {
namespace {

// Limits are file bytes, width and height, here 16 MiB and 4096 by 4096. They are wide enough that
// a refusal under them comes from the content.
constexpr PictureLimits roomy{16u << 20, 4096, 4096};

// Four flat quarters, so that the encoding keeps each colour nearly as it was.
RgbImage quarters(int width, int height) {
    // Three bytes a pixel, rows packed without padding. The cast makes the product run in
    // std::size_t instead of int.
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // For a width of 64, pixel (8, 40) starts at (40 * 64 + 8) * 3 = 7704.
            std::uint8_t* p = image.rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
            const bool right = x >= width / 2, low = y >= height / 2;
            p[0] = right ? 220 : 30;
            p[1] = low ? 200 : 40;
            // Blue is high where exactly one of right and low holds, so the quarters are (30, 40,
            // 60), (220, 40, 180), (30, 200, 180) and (220, 200, 60), and a swapped axis or
            // channel shows up.
            p[2] = right != low ? 180 : 60;
        }
    return image;
}

// Fine detail everywhere, so that most of the file is its scan.
RgbImage speckled(int width, int height) {
    RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
    // A fixed start gives the same picture on every run, so the file size and the place of the cut
    // do not vary between runs.
    std::uint32_t state = 12345;
    for (std::uint8_t& v : image.rgb) {
        state = state * 1664525u + 1013904223u;
        // The unsigned arithmetic wraps at 32 bits, and the top byte is taken because the low bits
        // of such a generator repeat quickly. The first sample comes out as 5.
        v = static_cast<std::uint8_t>(state >> 24);
    }
    return image;
}

TEST(JpegImage, BothFormsReadTheColoursEncoded) {
    testing_support::TempDir dir;
    const RgbImage written = quarters(64, 48);
    const std::filesystem::path file = dir.path() / "quarters.jpg";
    ASSERT_TRUE(testing_support::writeJpeg(file, written));
    std::string error;
    const std::optional<RgbImage> rgb = readRgbJpeg(file, error, roomy);
    ASSERT_TRUE(rgb) << error;
    const RgbaImage rgba = readJpeg(file, error, roomy);
    ASSERT_EQ(rgb->width, 64);
    ASSERT_EQ(rgb->height, 48);
    ASSERT_EQ(rgba.width, 64);
    ASSERT_EQ(rgba.height, 48);
    // One point in each quarter, at least 16 pixels from the inner borders, where the encoding
    // blurs colours into each other.
    for (const auto [x, y] : {std::pair{8, 8}, {56, 8}, {8, 40}, {56, 40}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        const std::size_t i = static_cast<std::size_t>(y) * 64 + x;
        for (int c = 0; c < 3; ++c) {
            // The encoding is lossy, so each channel may differ from the original by up to 6. The
            // two decoded forms come from the same file and must agree exactly.
            EXPECT_NEAR(rgb->rgb[i * 3 + c], written.rgb[i * 3 + c], 6);
            EXPECT_EQ(rgba.pixels[i * 4 + c], rgb->rgb[i * 3 + c]);
        }
        // JPEG carries no alpha, so the four-channel form has to fill in full opacity.
        EXPECT_EQ(rgba.pixels[i * 4 + 3], 255);
    }
    const std::optional<PictureSize> header = readJpegSize(file, error);
    ASSERT_TRUE(header) << error;
    EXPECT_EQ(header->width, 64u);
    EXPECT_EQ(header->height, 48u);
}

TEST(JpegImage, APictureBeyondTheLimitsOrDamagedIsRefusedWithItsReason) {
    testing_support::TempDir dir;
    const std::filesystem::path good = dir.path() / "good.jpg";
    // Noise compresses badly, so three quarters of the way through the file lies inside the scan,
    // well past the frame header.
    ASSERT_TRUE(testing_support::writeJpeg(good, speckled(40, 30)));
    const std::string bytes = testing_support::readFile(good);
    const std::size_t cut = bytes.size() * 3 / 4;
    // An empty reason means the picture must be read. The first case has limits equal to the
    // picture's 40 by 30, so limits are inclusive; one column less refuses it. The marker case
    // keeps all the original bytes and only inserts two, so damage is not just a matter of a short
    // file.
    const struct {
        const char* what;
        std::string content;
        PictureLimits limits;
        std::string reason;  // how the reason begins
    } cases[] = {
        {"within", bytes, {1u << 20, 40, 30}, ""},
        {"wider than the limits", bytes, {1u << 20, 39, 4096}, "is 40x30 pixels, more than the 39x4096 a picture may have"},
        {"a larger file", bytes, {40, 4096, 4096}, "is " + std::to_string(bytes.size()) + " bytes, more than the 40"},
        {"cut in its scan", bytes.substr(0, cut), roomy, "is a damaged JPEG picture ("},
        {"a scan broken by a marker", bytes.substr(0, cut) + "\xff\xd0" + bytes.substr(cut), roomy,
         "is a damaged JPEG picture ("},
        {"no JPEG", "plain text, though named .jpg", roomy, "is not a JPEG picture ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = dir.path() / (std::string(c.what) + ".jpg");
        testing_support::writeFile(file, c.content);
        std::string rgbError, rgbaError;
        const std::optional<RgbImage> rgb = readRgbJpeg(file, rgbError, c.limits);
        const RgbaImage rgba = readJpeg(file, rgbaError, c.limits);
        EXPECT_EQ(rgb.has_value(), c.reason.empty());
        EXPECT_EQ(rgba.empty(), !c.reason.empty());
        // Searching backwards from position 0 can match only at the start, so this tests a prefix
        // and leaves the decoder's own detail in the brackets open. An empty reason matches any
        // text.
        EXPECT_EQ(rgbError.rfind(c.reason, 0), 0u) << rgbError;
        // Both forms must give the same text, so a caller sees one reason whichever form it asked
        // for.
        EXPECT_EQ(rgbaError, rgbError);
    }
}

TEST(PictureFile, TheKindIsTheFilesBytesNotItsName) {
    testing_support::TempDir dir;
    const RgbImage picture = quarters(40, 30);
    std::string error;
    // The extensions are swapped on purpose: a reader that trusted the name would pick the wrong
    // decoder for both files.
    ASSERT_TRUE(testing_support::writeJpeg(dir.path() / "jpeg-named.png", picture));
    ASSERT_TRUE(writePng(dir.path() / "png-named.jpg", picture, error));
    testing_support::writeFile(dir.path() / "text.png", "no picture");
    const struct {
        const char* file;
        PictureKind kind;
        std::string reason;
    } cases[] = {
        {"jpeg-named.png", PictureKind::jpeg, ""},
        {"png-named.jpg", PictureKind::png, ""},
        {"text.png", PictureKind::none, "is not a PNG or JPEG picture"},
        {"missing.png", PictureKind::none, "cannot be opened"},
    };
    // The file named missing.png is never written, so its case covers a path that cannot be
    // opened. Kind detection has no error text and answers none for it, just as for plain text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path file = dir.path() / c.file;
        EXPECT_EQ(pictureKindOf(file), c.kind);
        std::string rgbError, rgbaError, sizeError;
        const std::optional<RgbImage> rgb = readRgbImage(file, rgbError, roomy);
        const RgbaImage rgba = readImage(file, rgbaError, roomy);
        const std::optional<PictureSize> size = readPictureSize(file, sizeError);
        // The whole reason is compared here, not only its start, so a successful read must also
        // leave the error empty.
        EXPECT_EQ(rgbError, c.reason);
        EXPECT_EQ(rgbaError, c.reason);
        EXPECT_EQ(sizeError, c.reason);
        // A refused file has no picture to measure, and reading the optionals below would be
        // invalid.
        if (!c.reason.empty()) continue;
        ASSERT_TRUE(rgb && size);
        EXPECT_EQ(rgb->width, 40);
        EXPECT_EQ(rgba.height, 30);
        EXPECT_EQ(size->width, 40u);
        EXPECT_EQ(size->height, 30u);
    }
}

}  // namespace
}  // namespace engine
