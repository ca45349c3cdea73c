// Where the sample content's narration clips are: the build speaks one WAV file per language and
// clip of the sample package's manifest, joined clips such as the intro included
// (tools/make_narration.cpp), before the content library is compiled.
#pragma once

#include <filesystem>
#include <string_view>

namespace content {

// The clip of a scene's narration in a language ("AR", "EN", "GE", "FR"). The path is where the
// generator writes it; it exists once the build has run.
[[nodiscard]] std::filesystem::path narrationClipPath(std::string_view languageCode,
                                                      std::string_view sceneName);

// The intro's narration in a language: its lines spoken one after another.
[[nodiscard]] std::filesystem::path introClipPath(std::string_view languageCode);
// The intro's line `index` alone, whose length places the next line's keyframe.
[[nodiscard]] std::filesystem::path introLineClipPath(std::string_view languageCode, std::size_t index);

}  // namespace content
