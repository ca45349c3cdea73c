// What the benchmark programs share: an engine on the test host seams (its log kept in
// memory), and the Arabic sample text of the shaping and wrapping benchmarks.
#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "content/content.h"
#include "content/content_files.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"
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

struct BenchEngine {
    engine::MemoryLogSink sink;
    engine::RecordingAppHost app;
    engine::SeededRandom random{1};
    std::unique_ptr<engine::Engine> engine;

    // With `phone`, the engine has the simulated phone wired in (headless_host.h).
    explicit BenchEngine(std::optional<engine::HeadlessPhone> phone = std::nullopt) {
        engine::HeadlessHost host;
        host.services.log = &sink;
        host.services.app = &app;
        host.services.random = &random;
        host.phone = std::move(phone);
        engine = engine::makeHeadlessEngine(std::move(host)).engine;
    }
    engine::Engine& operator*() { return *engine; }
    engine::Engine* operator->() { return engine.get(); }
};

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

inline constexpr int arabicWords = 2000;

// Real words with joined letters, lam-alef, a diacritised word and a number, repeated to
// `arabicWords` words separated by single spaces.
inline std::string arabicText() {
    const char* const words[] = {"السلام", "عليكم", "مرحبا", "بكم", "في", "المتحف", "الوطني",
                                 "تاريخ", "الفن", "الإسلامي", "كَتَبَ", "عام", "1990"};
    std::string text;
    for (int i = 0; i < arabicWords; ++i) {
        if (i > 0) text.push_back(' ');
        text += words[i % std::size(words)];
    }
    return text;
}

}  // namespace bench_support
