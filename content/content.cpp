#include "content/content.h"

#include "content/paragraph_assets.h"

namespace content {

void registerSampleContent(engine::Engine& engine, const ContentOptions& options) {
    registerParagraphAssets(engine.fonts());
    registerGateScene(engine, options);
    registerMainScene(engine, options);
    registerLanguageScenes(engine, options);
}

std::string contentDirectory() { return std::string(ARC_SOURCE_DIR) + "/content/files"; }

}  // namespace content
