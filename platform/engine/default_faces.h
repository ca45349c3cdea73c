// The faces the engine sets text in unless a label names another, found by family through the
// system's font configuration:
//   - textFace: Noto Sans, with Noto Sans Arabic for the characters Noto Sans lacks (Arabic
//     letters, their marks, Arabic-Indic digits) and DejaVu Sans for anything both lack. Where
//     a Noto face is missing, one log line names it and DejaVu Sans stands in for it.
//   - iconFace: Material Icons. An icon is drawn as text: a label whose font is iconFace and
//     whose text is the icon's ligature name ("menu") or its code point (U+E5D2); HarfBuzz turns
//     the name into the icon's one glyph. A missing icon font writes one log line, and labels
//     that name it are not drawn.
//
// addDefaultFaces registers both under their names, at the library's default pixel size, and
// returns the text face; calling it again registers nothing more and returns the same face.
#pragma once

#include <string_view>

#include "platform/engine/font.h"

namespace engine {

inline constexpr std::string_view textFace = "text";
inline constexpr std::string_view iconFace = "icons";

// The text face (nullptr when not even DejaVu Sans is installed).
const Font* addDefaultFaces(FontLibrary& fonts);

}  // namespace engine
