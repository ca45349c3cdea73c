// The assets that the sample content's paragraph panels use: the backing plates' shader
// "Unlit/Transparent (Multiply Colorable)" (unlit, alpha blended, colour multiplied in), the
// text shader, and the font DejaVu Sans with the material its texts are drawn with.
//
// Call once at start-up, before any scene is built; calling again returns the same font and a
// new material. A font that cannot be found gives no font and one log line (the font library
// writes it); the shaders are registered either way.
#pragma once

#include <memory>

#include "platform/engine/font.h"
#include "platform/engine/render.h"

namespace content {

inline constexpr const char* paragraphFontName = "DejaVu Sans";
inline constexpr const char* plateShaderName = "Unlit/Transparent (Multiply Colorable)";
inline constexpr const char* textShaderName = "Text/Font";

struct ParagraphAssets {
    const engine::Font* font = nullptr;
    std::shared_ptr<engine::Material> fontMaterial;
};

ParagraphAssets registerParagraphAssets(engine::FontLibrary& fonts);

}  // namespace content
