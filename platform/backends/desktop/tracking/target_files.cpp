#include "platform/backends/desktop/tracking/target_files.h"

namespace engine {

std::filesystem::path targetImagePath(const TargetDescription& target, const TargetFiles& files) {
    if (!files.overrideDir.empty()) return files.overrideDir / (target.name + ".png");
    if (target.image.is_relative()) return files.defaultDir / target.image;
    return target.image;
}

}  // namespace engine
