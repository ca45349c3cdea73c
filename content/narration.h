// Where the sample content's narration clips are: the build speaks one WAV file per language and
// clip of the sample package's manifest, joined clips such as the intro included
// (tools/make_narration.cpp), into the folder of generated narration (ContentFolders).
#pragma once

#include <filesystem>
#include <string_view>

namespace content {

// The clip of a scene's narration in a language ("AR", "EN", "GE", "FR") below the folder of
// generated narration. The path is where the generator writes it; it exists once the build has
// run.
[[nodiscard]] std::filesystem::path narrationClipPath(const std::filesystem::path& narrationDir,
                                                      std::string_view languageCode, std::string_view sceneName);

}  // namespace content
