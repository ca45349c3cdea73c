#include "content/narration.h"

#include <string>

namespace content {

std::filesystem::path narrationClipPath(std::string_view languageCode, std::string_view sceneName) {
    return std::filesystem::path(ARC_NARRATION_DIR) / languageCode /
           (std::string(sceneName) + ".wav");
}

}  // namespace content

namespace content {

std::filesystem::path introClipPath(std::string_view languageCode) {
    return std::filesystem::path(ARC_NARRATION_DIR) / languageCode / "intro.wav";
}

std::filesystem::path introLineClipPath(std::string_view languageCode, std::size_t index) {
    return std::filesystem::path(ARC_NARRATION_DIR) / languageCode / ("intro-" + std::to_string(index) + ".wav");
}

}  // namespace content
