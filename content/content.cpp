#include "content/content.h"

namespace content {

void registerSampleContent(engine::Engine& engine, const ContentOptions& options) {
    registerGateScene(engine, options);
    registerMainScene(engine, options);
    registerLanguageScenes(engine, options);
}

std::string contentDirectory() { return std::string(ARC_SOURCE_DIR) + "/content/files"; }

}  // namespace content
