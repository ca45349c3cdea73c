// What the tracker knows of one printed target: its picture in grey at a working size, the ORB
// features it is detected by and the corners it is followed by, all in pixels of the target's
// own image file (origin at the top-left pixel's centre, as OpenCV counts).
//
// loadTargetModel reads the image once and builds the features, or takes them from the feature
// cache when the cache holds them for exactly this picture and this tracker version (see
// feature_cache.h), wherever the picture's file lies. A target whose image cannot be read gives
// nothing and an error line.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/asset_limits.h"

namespace engine {

struct TargetModel {
    std::string name;
    float printedWidth = 0.0f;  // metres
    cv::Size imageSize;         // of the image file
    // The picture in grey, its longer side `workingSide` pixels; working = image * scale, with
    // pixel centres kept in place (x_w + 0.5 = (x_i + 0.5) * scale).
    cv::Mat working;
    double scale = 1.0;
    // Detection features: keypoint positions (image pixels) and their descriptors, one row each.
    std::vector<cv::Point2f> keypoints;
    cv::Mat descriptors;
    // Corners good to follow with optical flow (image pixels), spread over the page.
    std::vector<cv::Point2f> anchors;

    // The page's outer corners in image pixels: top-left, top-right, bottom-right, bottom-left.
    [[nodiscard]] std::array<cv::Point2f, 4> pageCorners() const;
    // Maps image pixels to working pixels.
    [[nodiscard]] cv::Matx33d imageToWorking() const;
};

inline constexpr int workingSide = 640;

// Loads `image` (PNG or JPEG, within `limits`) and gives its model, as tall as the picture is for
// its width, whatever its shape; features come from `cacheDir` when it holds them, and are
// written there when it did not (an empty path means no cache).
[[nodiscard]] std::optional<TargetModel> loadTargetModel(const std::string& name, const std::filesystem::path& image,
                                                         float printedWidth, const std::filesystem::path& cacheDir,
                                                         const PictureLimits& limits, std::string& error);

}  // namespace engine
