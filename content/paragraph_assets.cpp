#include "content/paragraph_assets.h"

namespace content {

ParagraphAssets registerParagraphAssets(engine::FontLibrary& fonts) {
    engine::Shaders::registerShader(plateShaderName);
    const engine::Shader& text = engine::Shaders::registerShader(textShaderName);

    ParagraphAssets assets;
    assets.font = fonts.findFont(paragraphFontName);
    if (!assets.font) assets.font = fonts.addFamily(paragraphFontName, "DejaVu Sans").font;
    assets.fontMaterial = std::make_shared<engine::Material>(&text);
    return assets;
}

}  // namespace content
