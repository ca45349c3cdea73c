// Where the tracker finds a target's picture and keeps its features. The picture is the
// description's image file, taken relative to the folder of the package's target pictures when
// it is relative (the content names "target-1.png", the package holds targets/target-1.png);
// the evaluation mode, which loads a folder of posters, gives absolute files. Features are kept
// in the cache folder by the picture's content (feature_cache.h), wherever the picture lives.
#pragma once

#include <filesystem>

#include "platform/engine/asset_limits.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

struct TargetFiles {
    std::filesystem::path folder;    // where relative image files are
    std::filesystem::path cacheDir;  // the feature cache; empty: none
    PictureLimits pictures;          // the largest picture read
};

[[nodiscard]] std::filesystem::path targetImagePath(const TargetDescription& target, const TargetFiles& files);

}  // namespace engine
