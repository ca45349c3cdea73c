// Reading and checking the whole sample content package (the manifest, the four language
// scenes, the string tables, every asset reference), as the app does before it starts on a
// package: ms and heap allocations per open. Goal: under 20 ms.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "content/content_files.h"

namespace {

void BM_OpenSamplePackage(benchmark::State& state) {
    const std::filesystem::path folder = content::samplePackageDirectory();
    long allocations = 0;
    for (auto _ : state) {
        package::Problems problems;
        const long before = bench_alloc::count.load();
        auto opened = content::openContentPackage(folder, problems);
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

}  // namespace
