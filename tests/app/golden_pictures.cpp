/*
 * Judges a picture of the window against a stored PNG and explains a mismatch in words.
 * holdToGolden either stores the picture or reads the golden and passes both to comparePictures,
 * which blurs them with boxBlurred, counts differing pixels and paints a diff. The golden is
 * written only in update mode; a failing comparison writes to the build folder instead.
 */
#include "app/golden_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "package/package_caps.h"

namespace app_testing {

// Needs a picture with at least one pixel, since clamping to w - 1 or h - 1 has no valid range
// otherwise. Splitting the box into two passes keeps the cost per pixel independent of the radius.
engine::RgbaImage boxBlurred(const engine::RgbaImage& image, int radius) {
    // Two passes of a running sum, across and then down, each clamped at the edges.
    const int w = image.width, h = image.height;
    std::vector<float> across(static_cast<std::size_t>(w * h * 4));
    const float n = static_cast<float>(2 * radius + 1);
    for (int y = 0; y < h; ++y)
        for (int c = 0; c < 4; ++c) {
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += image.at(std::clamp(k, 0, w - 1), y)[c];
            for (int x = 0; x < w; ++x) {
                across[static_cast<std::size_t>((y * w + x) * 4 + c)] = sum / n;
                // Slides the window one pixel on: with radius 2 at x = 10 it holds 8 to 12, so 13
                // enters and 8 leaves. An edge pixel counts again for each position beyond the
                // edge, so n stays the divisor.
                sum += image.at(std::min(x + radius + 1, w - 1), y)[c] - image.at(std::max(x - radius, 0), y)[c];
            }
        }
    engine::RgbaImage out = image;
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 4; ++c) {
            const auto at = [&](int y) { return across[static_cast<std::size_t>((std::clamp(y, 0, h - 1) * w + x) * 4 + c)]; };
            float sum = 0;
            for (int k = -radius; k <= radius; ++k) sum += at(k);
            for (int y = 0; y < h; ++y) {
                // Rounding happens only here; the first pass keeps fractions so that its error
                // does not add to this one.
                out.pixels[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>(std::lround(sum / n));
                sum += at(y + radius + 1) - at(y - radius);
            }
        }
    return out;
}

PictureDifference comparePictures(const engine::RgbaImage& actual, const engine::RgbaImage& golden) {
    PictureDifference d;
    // The untouched result has a share of 1 and an empty diff, so it fails, and holdToGolden takes
    // the empty diff as a size mismatch.
    if (actual.width != golden.width || actual.height != golden.height || actual.empty()) return d;
    const engine::RgbaImage a = boxBlurred(actual, goldenBlurRadius), g = boxBlurred(golden, goldenBlurRadius);
    d.diff = golden;
    long differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            bool differs = false;
            // Alpha is not compared. A channel difference of 24 still passes, 25 does not.
            for (int c = 0; c < 3; ++c)
                differs = differs || std::abs(static_cast<int>(a.at(x, y)[c]) - static_cast<int>(g.at(x, y)[c])) >
                                         goldenChannelTolerance;
            std::uint8_t* p = d.diff.pixels.data() + (static_cast<std::size_t>(y) * a.width + x) * 4;
            if (differs) {
                ++differing;
                p[0] = 255, p[1] = 0, p[2] = 0;
            } else {
                for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>(p[c] / 4);
            }
            p[3] = 255;
        }
    // In an 800 x 600 picture, 2400 differing pixels give exactly 0.005, which still passes.
    d.differingShare = static_cast<double>(differing) / (static_cast<double>(a.width) * a.height);
    return d;
}

std::filesystem::path goldenFolder() { return std::filesystem::path(ARC_SOURCE_DIR) / "tests" / "goldens"; }

std::string holdToGolden(const std::string& name, const engine::RgbaImage& actual) {
    const std::filesystem::path golden = goldenFolder() / (name + ".png");
    std::string error;
    // Only the variable's presence counts, so even a value of 0 turns on writing.
    if (std::getenv("ARC_UPDATE_GOLDENS")) {
        if (!engine::writePng(golden, actual, error)) return "the golden was not written: " + error;
        return "";
    }
    const engine::RgbaImage kept = engine::readPng(golden, error, package::pictureCaps);
    PictureDifference d;
    if (!kept.empty()) d = comparePictures(actual, kept);
    if (!kept.empty() && d.passes()) return "";
    const std::filesystem::path failed = std::filesystem::path(ARC_BUILD_DIR) / "goldens-failed";
    std::filesystem::create_directories(failed);
    const std::filesystem::path actualFile = failed / (name + ".actual.png"), diffFile = failed / (name + ".diff.png");
    std::ostringstream why;
    // This case must come first: without a golden the diff is empty too, and the size message
    // would be given instead.
    if (kept.empty())
        why << "no golden " << golden.filename().string() << " (" << error << "); ARC_UPDATE_GOLDENS=1 writes it";
    else if (d.diff.empty())
        why << "the picture is " << actual.width << "x" << actual.height << ", its golden " << kept.width << "x"
            << kept.height;
    else
        why << d.differingShare * 100.0 << " % of the pixels differ from the golden " << golden.filename().string()
            << " (at most " << goldenDifferingShare * 100.0 << " % may)";
    // A failed write only leaves its file out of the message; the comparison still fails.
    std::string writeError;
    if (engine::writePng(actualFile, actual, writeError)) why << "; the picture taken: " << actualFile.string();
    if (!d.diff.empty() && engine::writePng(diffFile, d.diff, writeError)) why << "; the diff: " << diffFile.string();
    return why.str();
}

}  // namespace app_testing
