// The whole sample app for the benchmarks that time it: the build's folders of the sample
// content, and the app on a bench engine (bench_engine.h) as the runner wires it.
#pragma once

#include <filesystem>
#include <memory>

#include "bench_engine.h"
#include "content/content.h"
#include "content/content_files.h"
#include "platform/engine/input.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"
#include "shell/app_settings.h"

namespace bench_support {

// The build's folders of the sample content, as the runner has them.
inline const content::ContentFolders& sampleFolders() {
    static const content::ContentFolders folders{std::filesystem::path(ARC_SOURCE_DIR) / "content" / "sample_package",
                                                 {ARC_NARRATION_DIR}};
    return folders;
}

// The whole sample app on a bench engine, as the runner wires it: the camera permission
// granted, scripted input and tracking, the language `choose` pressed on the language page,
// the package's scenes read through `packageSource` when one is given (a watched package).
// Call load() once the benchmark has added its own modules.
struct SampleAppBench {
    // Declared before the engine, which they outlive.
    engine::ScriptedInputSource input;
    engine::InputModule inputModule{input};
    engine::SimulatedTrackingSource tracking;
    engine::TrackingModule trackingModule{tracking};
    BenchEngine bench{engine::HeadlessPhone{engine::cameraGranted(), {}, &inputModule, &trackingModule}};

    explicit SampleAppBench(const char* choose, std::shared_ptr<const package::PackageSource> packageSource = nullptr) {
        shell::AppSettings::resetProcessState();
        content::ContentOptions options;
        options.folders = sampleFolders();
        options.chooseLanguage = choose;
        options.packageSource = std::move(packageSource);
        content::registerSampleContent(*bench, options);
    }
    void load() { bench->scenes().loadSceneAsync("main"); }
    engine::Engine& operator*() { return *bench; }
};

}  // namespace bench_support
