#include "content/content.h"

#include "content/content_files.h"
#include "content/content_tables.h"
#include "content/paragraph_assets.h"
#include "package/scene_loader.h"

namespace content {

void registerSampleContent(engine::Engine& engine, const ContentOptions& options) {
    registerParagraphAssets(engine.fonts());
    registerGateScene(engine, options);
    registerMainScene(engine, options);
    if (options.packageSource) package::registerPackageScenes(engine, options.packageSource, contentRegistry());
    else if (options.package) package::registerPackageScenes(engine, options.package, contentRegistry());
    else if (const auto sample = samplePackage()) package::registerPackageScenes(engine, sample, contentRegistry());
}

std::string contentDirectory() { return std::string(ARC_SOURCE_DIR) + "/content/files"; }

}  // namespace content
