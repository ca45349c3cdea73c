// Reading and checking the whole sample content package (the manifest, the scenes, the
// templates, the string tables, every asset reference), as the app does before it starts on a
// package: ms and heap allocations per open. Goal: under 20 ms. Beside it, the plain baseline:
// only reading and parsing the same files.
//
// And building one language scene from the package, the part of a scene load that runs inside
// one frame (the builder; the hooks of the new components run in the frames after): ms and
// allocations per build. Goal: within a frame's budget at the app's 30 fps, 33 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "alloc_counter.h"
#include "sample_app_bench.h"
#include "content/content_files.h"
#include "content/content_tables.h"
#include "package/scene_loader.h"

namespace {

void BM_OpenSamplePackage(benchmark::State& state) {
    const std::filesystem::path folder = bench_support::sampleFolders().samplePackage;
    long allocations = 0;
    for (auto _ : state) {
        package::Problems problems;
        const long before = bench_alloc::count.load();
        auto opened = content::openContentPackage(folder, bench_support::sampleFolders(), problems);
        allocations += bench_alloc::count.load() - before;
        if (!opened || !problems.empty()) {
            state.SkipWithError("the sample package did not open cleanly");
            return;
        }
        benchmark::DoNotOptimize(opened);
    }
    state.counters["allocs_per_open"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenSamplePackage)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The plain baseline in the same program: reading every JSON file of the package and parsing
// it, nothing more. What the open costs above this is the check.
void BM_ParseSampleFilesOnly(benchmark::State& state) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(bench_support::sampleFolders().samplePackage))
        if (entry.is_regular_file() && entry.path().extension() == ".json" &&
            entry.path().parent_path().filename() != "schema")
            files.push_back(entry.path());
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench_alloc::count.load();
        for (const std::filesystem::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            benchmark::DoNotOptimize(package::Json::parse(text.str(), nullptr, false));
        }
        allocations += bench_alloc::count.load() - before;
    }
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["allocs_per_parse"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParseSampleFilesOnly)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_BuildLanguageScene(benchmark::State& state) {
    package::Problems problems;
    const auto opened = content::openContentPackage(bench_support::sampleFolders().samplePackage, bench_support::sampleFolders(), problems);
    if (!opened) {
        state.SkipWithError("the sample package did not open cleanly");
        return;
    }
    const auto registry = content::contentRegistry();
    bench_support::BenchEngine bench;
    double seconds = 0.0;
    long allocations = 0;
    for (const char* name : {"build-a", "build-b"}) {
        bench->scenes().registerScene(name, [&](engine::Engine& e, engine::Scene&) {
            const long before = bench_alloc::count.load();
            const auto start = std::chrono::steady_clock::now();
            package::loadScene(e, *opened, *registry, "EN");
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            allocations += bench_alloc::count.load() - before;
        });
    }
    bool second = false;
    for (auto _ : state) {
        seconds = 0.0;
        (void)bench->scenes().loadSceneAsync(second ? "build-b" : "build-a");
        second = !second;
        for (int i = 0; i < 4 && seconds == 0.0; ++i) bench->step(1.0f / 30.0f);
        state.SetIterationTime(seconds);
    }
    state.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildLanguageScene)->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
