// The app's own work before its first frame, as the runner does it for a headless start: open
// the sample package (read it and check it, or recall its remembered pass), make the engine on
// the headless hosts with the simulated phone, find the faces, register the sample content,
// start the first scene and run the first frame. Goal: under 10 ms with the cache filled.
//
// BM_StartWorkRemembered starts on a cache folder that an earlier start filled (the package's
// pass and the fonts found, as at every start after the first); BM_StartWorkFirstStart on an
// empty one each time (the package checked, fontconfig started, both remembered). Beside them,
// the check alone (BM_RecallCheck: recalling a remembered pass over the unchanged folders).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "alloc_counter.h"
#include "bench_support.h"
#include "content/content_files.h"

namespace {

namespace fs = std::filesystem;

// A cache folder of the benchmark's own, removed at the end.
struct CacheFolder {
    CacheFolder() : path(fs::temp_directory_path() / ("arc-startup-bench-" + std::to_string(::getpid()))) {}
    ~CacheFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// One start's work; false when the package did not open.
bool startOnce(const fs::path& cache) {
    const content::ContentFolders& folders = bench_support::sampleFolders();
    package::CheckMemo memo(cache / "check", "startup bench", content::checkedFolders(folders.samplePackage, folders));
    package::Problems problems, warnings;
    auto package = content::openContentPackage(folders.samplePackage, folders, memo, problems, warnings);
    if (!package) return false;
    shell::AppSettings::resetProcessState();
    engine::ScriptedInputSource input;
    engine::InputModule inputModule{input};
    engine::SimulatedTrackingSource tracking;
    engine::TrackingModule trackingModule{tracking};
    bench_support::BenchEngine bench{engine::HeadlessPhone{engine::cameraGranted(), {}, &inputModule, &trackingModule}};
    bench->fonts().rememberLookupsIn(cache / "fonts.memo");
    content::ContentOptions options;
    options.folders = folders;
    options.package = std::move(package);
    content::registerSampleContent(*bench, options);
    bench->scenes().loadSceneAsync(content::firstSceneName);
    bench->step(1.0f / 30.0f);
    return true;
}

void startWork(benchmark::State& state, bool remembered) {
    CacheFolder cache;
    if (remembered && !startOnce(cache.path)) return state.SkipWithError("the sample package did not open");
    long allocations = 0;
    for (auto _ : state) {
        if (!remembered) {
            state.PauseTiming();
            fs::remove_all(cache.path);
            state.ResumeTiming();
        }
        const long before = bench_alloc::count.load();
        if (!startOnce(cache.path)) return state.SkipWithError("the sample package did not open");
        allocations += bench_alloc::count.load() - before;
    }
    state.counters["allocs_per_start"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
void BM_StartWorkRemembered(benchmark::State& state) { startWork(state, true); }
void BM_StartWorkFirstStart(benchmark::State& state) { startWork(state, false); }
BENCHMARK(BM_StartWorkRemembered)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_StartWorkFirstStart)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_RecallCheck(benchmark::State& state) {
    CacheFolder cache;
    const content::ContentFolders& folders = bench_support::sampleFolders();
    if (!startOnce(cache.path)) return state.SkipWithError("the sample package did not open");
    for (auto _ : state) {
        package::CheckMemo memo(cache.path / "check", "startup bench", content::checkedFolders(folders.samplePackage, folders));
        benchmark::DoNotOptimize(memo.recall());
    }
}
BENCHMARK(BM_RecallCheck)->Unit(benchmark::kMillisecond);

}  // namespace
