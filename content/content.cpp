#include "content/content.h"

#include "content/content_files.h"
#include "content/content_tables.h"
#include "content/main_scene.h"
#include "content/paragraph_assets.h"
#include "package/scene_loader.h"
#include "shell/app_settings.h"

namespace content {

void registerSampleContent(engine::Engine& engine, const ContentOptions& options) {
    registerParagraphAssets(engine.fonts());
    // The sample package unless the run names another; a watched package is read through its
    // source at each scene build, and its root (which a watch never changes) is the registry's.
    ContentOptions run = options;
    if (run.packageSource) run.package = run.packageSource->current();
    else if (!run.package) run.package = samplePackage(run.folders);
    if (!run.package) return;
    const auto registry = contentRegistry(run);
    if (run.packageSource) package::registerPackageScenes(engine, run.packageSource, registry);
    else package::registerPackageScenes(engine, run.package, registry);
    // The demo's chooser is the run's, never the package's: it joins the loaded master scene.
    if (run.chooseLanguage && run.package->scenes.contains(shell::AppSettings::masterSceneName)) {
        const engine::SceneBuilder load = engine.scenes().sceneBuilder(shell::AppSettings::masterSceneName);
        engine.scenes().registerScene(shell::AppSettings::masterSceneName,
                             [load, code = *run.chooseLanguage](engine::Engine& e, engine::Scene& s) {
                                 load(e, s);
                                 addDemoChooser(e, code);
                             });
    }
}

void registerContentScene(engine::Engine& engine, const ContentOptions& options, const std::string& name) {
    ContentOptions run = options;
    if (!run.package) run.package = samplePackage(run.folders);
    if (!run.package || !run.package->scenes.contains(name)) return;
    engine.scenes().registerScene(name, [pkg = run.package, registry = contentRegistry(run), name](engine::Engine& e, engine::Scene&) {
        package::loadScene(e, *pkg, *registry, name);
    });
}

}  // namespace content
