#include "support/sample_app.h"

#include "content/content.h"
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
    engine::InputModule::attach(*t, inputModule);
    engine::TrackingModule::attach(*t, trackingModule);
}

SampleApp::~SampleApp() {
    shell::AppSettings::resetProcessState();
    shell::ContentLinks::clearAll();
}

bool SampleApp::start(const std::string& language, std::set<std::string> installed) {
    engine::SimulatedPermissionOptions permissions;
    permissions.grantedAtStart.insert(engine::cameraPermissionName);
    java = &engine::installSimulatedAndroid(*t, permissions, std::move(installed)).java;
    content::ContentOptions options;
    options.chooseLanguage = language;
    options.package = package;
    options.packageSource = packageSource;
    content::registerSampleContent(*t, options);
    if (afterBuild) {
        engine::SceneBuilder build = t->sceneBuilder(language);
        t->registerScene(language, [build, after = afterBuild](engine::Engine& e, engine::Scene& s) {
            build(e, s);
            after(s);
        });
    }
    t->loadSceneAsync("main");
    const bool loaded = stepUntilLogged("Language scene '" + language + "' loaded.");
    t.step(3);  // the scene's first frames: its components set themselves up
    return loaded;
}

bool SampleApp::stepUntilLogged(const std::string& line, int maxFrames) {
    for (int i = 0; i < maxFrames && !t.log.contains(line); ++i) t.step();
    return t.log.contains(line);
}

}  // namespace testing_support
