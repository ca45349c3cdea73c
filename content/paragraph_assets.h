// The assets that the sample content's paragraph panels use: the backing plates' shader
// "Unlit/Transparent (Multiply Colorable)" (unlit, alpha blended, colour multiplied in), the
// text shader, and the engine's default text face (Noto Sans with its Arabic face, and the icon
// face beside it: platform/engine/default_faces.h) with the material its texts are drawn with.
//
// Call once at start-up, before any scene is built; calling again returns the same font and a
// new material. A face that cannot be found writes one log line (the font library writes it)
// and its stand-in serves; the shaders are registered either way.
#pragma once

#include <memory>

#include "platform/engine/font.h"
#include "platform/engine/render.h"

namespace content {

inline constexpr const char* plateShaderName = "Unlit/Transparent (Multiply Colorable)";
inline constexpr const char* textShaderName = "Text/Font";

struct ParagraphAssets {
    const engine::Font* font = nullptr;
    std::shared_ptr<engine::Material> fontMaterial;
};

ParagraphAssets registerParagraphAssets(engine::FontLibrary& fonts);

}  // namespace content
