// Golden screenshots: a picture of the window compared with the one kept in tests/goldens/,
// with a tolerance that a font hinting change or a driver's rounding stays within and a moved,
// recoloured or missing element does not.
//
// The rule: both pictures are blurred by a 2-pixel box (each pixel the mean of the 5 x 5 around
// it, clamped at the edges); a pixel differs when one of its colour channels differs by more
// than 24 of 255 after that; the picture fails when more than 0.5 % of its pixels differ, or
// when the sizes are not the same.
//
// ARC_UPDATE_GOLDENS=1 writes the picture as the golden instead of comparing it (after a change
// meant to change the look; review the new pictures before committing them). A failure writes
// the picture taken and a diff (the golden dimmed, the differing pixels in red) to the build
// folder's goldens-failed/ and names both.
#pragma once

#include <filesystem>
#include <string>

#include "platform/backends/desktop/png_image.h"

namespace app_testing {

inline constexpr int goldenBlurRadius = 2;
inline constexpr int goldenChannelTolerance = 24;
inline constexpr double goldenDifferingShare = 0.005;

// The box blur of the rule.
[[nodiscard]] engine::RgbaImage boxBlurred(const engine::RgbaImage& image, int radius);

struct PictureDifference {
    double differingShare = 1.0;  // of the pixels, 0..1 (1 for pictures of different sizes)
    engine::RgbaImage diff;        // the golden dimmed, differing pixels red; empty for different sizes
    [[nodiscard]] bool passes() const { return differingShare <= goldenDifferingShare; }
};

[[nodiscard]] PictureDifference comparePictures(const engine::RgbaImage& actual, const engine::RgbaImage& golden);

// The folder the goldens are kept in.
[[nodiscard]] std::filesystem::path goldenFolder();

// Holds `actual` against the golden `name`.png: an empty text when it passes (or was written
// under ARC_UPDATE_GOLDENS), else why not, naming the files written.
[[nodiscard]] std::string holdToGolden(const std::string& name, const engine::RgbaImage& actual);

}  // namespace app_testing
