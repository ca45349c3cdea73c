// The target scores of the content check (--check-content): after a package passes, one line on
// stdout for each of its image targets, "target NAME: score N", in the package's order, and one
// warning on stderr for each below the good score, "ar-companion: warning: target NAME: score N
// is below 60, ...". A warning does not fail the check: the publisher decides.
#pragma once

#include <filesystem>

#include "package/content_package.h"

namespace app {

// The scores are kept in the tracker's cache folder `cacheDir` (cache_folder.h) beside the features.
void printTargetScores(const package::ContentPackage& package, const std::filesystem::path& cacheDir);

}  // namespace app
