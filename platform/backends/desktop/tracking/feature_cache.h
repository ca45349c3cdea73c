// The feature cache: a target picture's detection features and follow corners kept in a file, so
// that a picture is prepared once, whichever package or folder it comes from, and every later
// run skips building its features.
//
// A file is named after its key: a hash of the picture's pixels and size, and a hash of the
// tracker's version (the text of every setting that builds the features), so a changed picture
// or a changed tracker never reads another's features. Files are written to a temporary name
// and renamed into place, so that processes sharing the folder (tests running in parallel) never
// read a half-written file.
//
// A file is outside input, never trusted: it is read whole (at most maxCacheFileBytes) and
// every field is bounds-checked against what is left of it. A file that is short, too long,
// damaged (its checksum), of another format or of another key (a foreign file put in its
// place), or whose points fall outside the picture, reads as absent, and the caller builds the
// features again and writes them over it.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct CachedFeatures {
    std::vector<cv::Point2f> keypoints;  // picture pixels
    cv::Mat descriptors;                 // CV_8U, one row per keypoint
    std::vector<cv::Point2f> anchors;    // picture pixels
};

struct FeatureKey {
    std::uint64_t picture = 0;  // pictureHash of the picture
    std::uint64_t version = 0;  // versionHash of the tracker's version
    cv::Size size;              // the picture's, in pixels: every cached point lies within it

    friend bool operator==(const FeatureKey&, const FeatureKey&) = default;
};

inline constexpr std::uintmax_t maxCacheFileBytes = 4u << 20;

// A 64-bit hash (FNV-1a) of a picture's pixels and its size.
[[nodiscard]] std::uint64_t pictureHash(std::string_view pixels, cv::Size size);
// A 64-bit hash (FNV-1a) of the text that names the tracker's version.
[[nodiscard]] std::uint64_t versionHash(std::string_view version);
// A 64-bit hash (FNV-1a) of `bytes` followed by `settings`, for what is kept beside the features.
[[nodiscard]] std::uint64_t featureKey(std::string_view bytes, std::string_view settings);

// The file that holds (or would hold) the features of `key` in `dir`.
[[nodiscard]] std::filesystem::path cacheFileFor(const std::filesystem::path& dir, const FeatureKey& key);

// The features of `key` when `dir` holds a sound file of them; nothing otherwise (and for an
// empty `dir`).
[[nodiscard]] std::optional<CachedFeatures> readCachedFeatures(const std::filesystem::path& dir, const FeatureKey& key);
// Best effort: a folder that cannot be written only costs the next run the build again. The
// folder is made when it is missing.
void writeCachedFeatures(const std::filesystem::path& dir, const FeatureKey& key, const CachedFeatures& features);

}  // namespace engine
