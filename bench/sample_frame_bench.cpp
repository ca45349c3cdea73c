// One frame of the sample content on the engine side: the master scene "main" with its
// language page up (nothing stored), and a language scene loaded behind the loading page.
// The goal is well under 1 ms of one core per frame, with no heap allocation per frame.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "sample_app_bench.h"
#include "content/content.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "shell/app_settings.h"

namespace {

using namespace engine;

void runSampleFrames(benchmark::State& state, bool chooseLanguage) {
    shell::AppSettings::resetProcessState();
    bench_support::BenchEngine bench;
    Engine& e = *bench;
    ScriptedInputSource keys;
    InputModule input(keys);
    wireHeadlessPhone(e, {cameraGranted(), {}, &input});
    content::ContentOptions options;
    options.folders = bench_support::sampleFolders();
    if (chooseLanguage) options.chooseLanguage = "EN";
    content::registerSampleContent(e, options);
    e.scenes().loadSceneAsync("main");
    for (int i = 0; i < 120; ++i) e.step(1.0f / 30.0f);  // every fade and load has settled
    const char* expected = chooseLanguage ? "Language scene 'EN' loaded." : "Language page shown: AR, EN, GE, FR";
    if (!bench.sink.contains(expected)) {
        state.SkipWithError("the sample content did not reach the expected screen");
        return;
    }

    const long before = bench_alloc::count.load();
    for (auto _ : state) e.step(1.0f / 30.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_alloc::count.load() - before) / static_cast<double>(state.iterations());
    shell::AppSettings::resetProcessState();
}

void BM_LanguagePageFrame(benchmark::State& state) { runSampleFrames(state, false); }
void BM_LanguageSceneFrame(benchmark::State& state) { runSampleFrames(state, true); }
BENCHMARK(BM_LanguagePageFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LanguageSceneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
