/*
 * Registers both shaders, adds the default faces and wraps the text shader in a new material on
 * each call, shared through the returned struct.
 */
#include "content/paragraph_assets.h"

#include "platform/engine/default_faces.h"

namespace content {

ParagraphAssets registerParagraphAssets(engine::FontLibrary& fonts) {
    engine::Shaders::registerShader(plateShaderName);
    const engine::Shader& text = engine::Shaders::registerShader(textShaderName);

    ParagraphAssets assets;
    assets.font = engine::addDefaultFaces(fonts);
    assets.fontMaterial = std::make_shared<engine::Material>(&text);
    return assets;
}

}  // namespace content
