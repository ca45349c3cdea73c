// Where the tracker finds a target's picture and keeps its features. The picture is the PNG file
// named after the target in the override folder when there is one (--targets DIR, so anyone can
// try their own posters), otherwise the description's image file, taken relative to the folder
// of the built sample pages when it is relative.
#pragma once

#include <filesystem>

#include "platform/engine/asset_limits.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

struct TargetFiles {
    std::filesystem::path overrideDir;  // empty: the descriptions' own files
    std::filesystem::path defaultDir;   // where relative image files are
    std::filesystem::path cacheDir;     // the feature cache; empty: none
    PictureLimits pictures;             // the largest picture read
};

[[nodiscard]] std::filesystem::path targetImagePath(const TargetDescription& target, const TargetFiles& files);

}  // namespace engine
