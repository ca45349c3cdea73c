/*
 * Drives the sample app on a test engine, frame by frame, until a language scene is up or a
 * scene's object graph has been dumped. Both paths attach the simulated phone, register the sample
 * content and then load a scene and step; to look at a scene straight after its build, they
 * register its name again with a wrapper around the first builder. Settings and content links are
 * process-wide, so each app clears them when it is made and when it goes.
 */
#include "support/sample_app.h"

#include <algorithm>

#include "content/content.h"
#include "content/content_tables.h"
#include "package/graph_dump.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/engine/assertion.h"
#include "shell/app_settings.h"
#include "shell/content_links.h"

namespace testing_support {

TestEngineOptions SampleApp::atAppRate() {
    TestEngineOptions o;
    o.delta = 1.0f / 30.0f;
    return o;
}

SampleApp::SampleApp(TestEngineOptions options) : t(std::move(options)) {
    shell::AppSettings::resetProcessState();
    shell::ContentLinks::clearAll();
}

SampleApp::~SampleApp() {
    shell::AppSettings::resetProcessState();
    shell::ContentLinks::clearAll();
}

void SampleApp::attachPhone(std::set<std::string> installed) {
    ARC_ASSERT(!phoneAttached(), "SampleApp::attachPhone: the phone is attached once");
    java = &engine::wireHeadlessPhone(*t, {engine::cameraGranted(), std::move(installed), &inputModule, &trackingModule})
                .java;
}

bool SampleApp::start(const std::string& language, std::set<std::string> installed) {
    // When the test has attached the phone already, `installed` is ignored and the earlier set
    // stands.
    if (!phoneAttached()) attachPhone(std::move(installed));
    content::ContentOptions run = options;
    run.chooseLanguage = language;
    run.package = package;
    run.packageSource = packageSource;
    content::registerSampleContent(*t, run);
    if (afterBuild) {
        engine::SceneBuilder build = t->scenes().sceneBuilder(language);
        // The first builder is fetched before its name is registered again, and both it and the
        // hook are captured by value, because the scene is built in a later frame, after this
        // block has ended.
        t->scenes().registerScene(language, [build, after = afterBuild](engine::Engine& e, engine::Scene& s) {
            build(e, s);
            after(s);
        });
    }
    t->scenes().loadSceneAsync(firstScene);
    const bool loaded = stepUntilLogged("Language scene '" + language + "' loaded.");
    t.step(3);  // the scene's first frames: its components set themselves up
    return loaded;
}

bool SampleApp::stepUntilLogged(const std::string& line, int maxFrames) {
    // The log is read before each step, so a line already there costs no frame, and one logged by
    // the last allowed frame still counts.
    for (int i = 0; i < maxFrames && !t.log.contains(line); ++i) t.step();
    return t.log.contains(line);
}

package::Json dumpFirstScene(const std::string& name, std::shared_ptr<const package::ContentPackage> package) {
    SampleApp app;
    app.attachPhone();
    content::ContentOptions options = sampleContentOptions();
    options.package = std::move(package);
    content::registerSampleContent(*app.t, options);
    const engine::SceneBuilder build = app.t->scenes().sceneBuilder(name);
    if (!build) return nullptr;
    package::Json graph;
    // What the phone keeps already (the Android.s and the tracking module.s objects) is not the scene.s.
    const std::vector<engine::SceneObject*> keptBefore = app.t->scenes().keptScene().rootObjects();
    app.t->scenes().registerScene(name, [&](engine::Engine& e, engine::Scene& s) {
        build(e, s);
        std::vector<engine::SceneObject*> roots = s.rootObjects();
        for (engine::SceneObject* kept : e.scenes().keptScene().rootObjects())
            if (std::find(keptBefore.begin(), keptBefore.end(), kept) == keptBefore.end()) roots.push_back(kept);
        graph = package::dumpObjects(roots, *content::contentRegistry());
    });
    app.t->scenes().loadSceneAsync(name);
    // Stops at the frame that fills `graph`, and after loadFrames + 3 steps at the latest, so a
    // scene that never builds gives null.
    for (int i = 0; i <= engine::SceneManager::loadFrames + 2 && graph.is_null(); ++i) app.t.step();
    return graph;
}

}  // namespace testing_support
