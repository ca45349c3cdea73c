// The feature cache: a target's detection features and follow corners kept in a file, so that a
// later run skips building them. A file is named after a hash of the image's pixels and of the
// settings that built the features, so a changed picture or a changed setting never reads stale
// data. Files are written to a temporary name and renamed into place, so that processes sharing
// the folder (tests running in parallel) never read a half-written file. A damaged or short
// file reads as absent.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct CachedFeatures {
    std::vector<cv::Point2f> keypoints;
    cv::Mat descriptors;  // CV_8U, one row per keypoint
    std::vector<cv::Point2f> anchors;
};

// A 64-bit hash (FNV-1a) of `bytes` followed by `settings`.
[[nodiscard]] std::uint64_t featureKey(std::string_view bytes, std::string_view settings);

[[nodiscard]] std::optional<CachedFeatures> readCachedFeatures(const std::filesystem::path& dir, std::uint64_t key);
// Best effort: a folder that cannot be written only costs the next run the build again.
void writeCachedFeatures(const std::filesystem::path& dir, std::uint64_t key, const CachedFeatures& features);

}  // namespace engine
