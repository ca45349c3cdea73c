// The whole sample app on a test engine, started in one language: the simulated Android (the
// camera granted, the given packages installed), scripted input and tracking, the sample
// content, and the master scene with that language chosen. start() returns once the language
// scene has been built and has run its first frames. Frames run at 1/30 s, the app's rate.
//
// Two steps: the constructor makes the engine and the modules and attaches nothing, so a test
// may build the app and look at it before any module runs; attachPhone() then wires the phone
// in, in the one order every run has (platform/backends/desktop/headless_host.h). start()
// attaches it first when the test has not.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "content/content.h"
#include "package/content_package.h"
#include "package/package_source.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine/input.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

namespace testing_support {

class SampleApp {
public:
    explicit SampleApp(TestEngineOptions options = atAppRate());
    ~SampleApp();
    SampleApp(const SampleApp&) = delete;
    SampleApp& operator=(const SampleApp&) = delete;

    // Wires the simulated Android (the camera granted, `installed` on the phone), the input
    // module and the tracking module into the engine, in that order; once.
    void attachPhone(std::set<std::string> installed = {});
    [[nodiscard]] bool phoneAttached() const { return java != nullptr; }
    // Chooses `language` on the language page and runs until its scene is up; false when it
    // never loaded. The phone is attached first, with `installed`, unless it is already.
    [[nodiscard]] bool start(const std::string& language, std::set<std::string> installed = {});
    // Runs frames until `line` is in the log, at most `maxFrames`; whether it came.
    bool stepUntilLogged(const std::string& line, int maxFrames = 600);

    static TestEngineOptions atAppRate();

    // The content package start() runs on; none: the sample package.
    std::shared_ptr<const package::ContentPackage> package;
    // When set, the package's scenes read the package through it instead (a watched package).
    std::shared_ptr<const package::PackageSource> packageSource;
    // The scene start() opens: the master scene, or "gate" for a start through the gate (which
    // then needs `options`' HTTP client and network switch to pass).
    std::string firstScene = "main";
    // The run's options, on the build's folders; start() adds the language to choose and the
    // package.
    content::ContentOptions options = sampleContentOptions();
    // Called with the language scene when it has been built, before any of its hooks run.
    std::function<void(engine::Scene&)> afterBuild;

    TestEngine t;
    engine::ScriptedInputSource input;
    engine::InputModule inputModule{input};
    engine::SimulatedTrackingSource tracking;
    engine::TrackingModule trackingModule{tracking};
    // The phone's Java bridge, once attachPhone() has run.
    engine::SimulatedJavaBridge* java = nullptr;
};

// The scene `name` of the sample content opened as the first scene of a fresh app (loaded from
// `package` when given, else built by the content's code; no run's options) and dumped as soon
// as its build is done, before any of its hooks has run: its roots, then the roots it keeps
// across loads (package::dumpObjects). Null when the scene did not build.
[[nodiscard]] package::Json dumpFirstScene(const std::string& name, std::shared_ptr<const package::ContentPackage> package);

}  // namespace testing_support
