/*
 * Resolves a relative picture path against the given folder; an absolute path is returned
 * unchanged.
 */
#include "platform/backends/desktop/tracking/target_files.h"

namespace engine {

std::filesystem::path targetImagePath(const TargetDescription& target, const TargetFiles& files) {
    if (target.image.is_relative()) return files.folder / target.image;
    return target.image;
}

}  // namespace engine
