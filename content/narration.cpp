/*
 * Composes a clip's path without looking at the disk: "EN" and "intro" give EN/intro.wav below
 * narrationDir.
 */
#include "content/narration.h"

#include <string>

namespace content {

std::filesystem::path narrationClipPath(const std::filesystem::path& narrationDir, std::string_view languageCode,
                                        std::string_view sceneName) {
    return narrationDir / languageCode / (std::string(sceneName) + ".wav");
}

}  // namespace content
