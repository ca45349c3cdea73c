// Where the sample content's narration clips are: the build generates one WAV file per language
// and scene (tools/make_narration.cpp) before the content library is compiled.
#pragma once

#include <filesystem>
#include <string_view>

namespace content {

// The clip of a scene's narration in a language ("AR", "EN", "GE", "FR"). The path is where the
// generator writes it; it exists once the build has run.
[[nodiscard]] std::filesystem::path narrationClipPath(std::string_view languageCode,
                                                      std::string_view sceneName);

}  // namespace content
