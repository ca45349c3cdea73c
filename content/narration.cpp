#include "content/narration.h"

#include <string>

namespace content {

std::filesystem::path narrationClipPath(std::string_view languageCode, std::string_view sceneName) {
    return std::filesystem::path(ARC_NARRATION_DIR) / languageCode /
           (std::string(sceneName) + ".wav");
}

}  // namespace content
