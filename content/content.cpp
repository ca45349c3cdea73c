#include "content/content.h"

#include "content/content_tables.h"
#include "content/main_scene.h"
#include "content/paragraph_assets.h"
#include "package/scene_loader.h"
#include "shell/app_settings.h"

namespace content {

void registerSampleContent(engine::Engine& engine, const ContentOptions& options) {
    registerParagraphAssets(engine.fonts());
    registerGateScene(engine, options);
    registerMainScene(engine, options);
    registerLanguageScenes(engine, options);
    if (!options.package) return;
    package::registerPackageScenes(engine, options.package, contentRegistry(options));
    // The demo's chooser is the run's, never the package's: it joins the loaded master scene.
    if (options.chooseLanguage && options.package->scenes.contains(shell::AppSettings::masterSceneName)) {
        const engine::SceneBuilder load = engine.sceneBuilder(shell::AppSettings::masterSceneName);
        engine.registerScene(shell::AppSettings::masterSceneName,
                             [load, code = *options.chooseLanguage](engine::Engine& e, engine::Scene& s) {
                                 load(e, s);
                                 addDemoChooser(e, code);
                             });
    }
}

}  // namespace content
