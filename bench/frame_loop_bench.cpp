// Frames of a scene with 1,000 objects, 1,000 components with a per-frame hook and 1,000 live
// routines on mixed waits (next frame, seconds, end of frame, fixed step, predicate).
// Reports ns per frame and heap allocations per frame once every routine has started.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "bench_engine.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"

namespace {

using namespace engine;

class Ticker : public Component {
public:
    long ticks = 0;

protected:
    void everyFrame() override { ++ticks; }
};

Routine mixedWaits(int kind, long& counter) {
    for (;;) {
        switch (kind % 5) {
            case 0: co_await nextFrame(); break;
            case 1: co_await waitSeconds(0.05f); break;
            case 2: co_await endOfFrame(); break;
            case 3: co_await nextFixedStep(); break;
            default: co_await waitUntil([&counter] { return (counter & 1) == 0; }); break;
        }
        ++counter;
    }
}

void BM_FrameOfThousands(benchmark::State& state) {
    bench_support::BenchEngine bench;
    Engine& e = *bench;
    long counter = 0;
    SceneObject& root = e.createObject("root");
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        SceneObject& o = root.createChild("object " + std::to_string(i));
        tickers.push_back(&o.addComponent<Ticker>());
    }
    for (int i = 0; i < 1000; ++i) tickers[static_cast<std::size_t>(i)]->startRoutine(mixedWaits(i, counter));
    for (int i = 0; i < 10; ++i) e.step(1.0f / 60.0f);  // every routine started, lists at full size

    const long before = bench_alloc::count.load();
    for (auto _ : state) e.step(1.0f / 60.0f);
    const long allocations = bench_alloc::count.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["live_routines"] = static_cast<double>(e.scheduler().liveCount());
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameOfThousands)->Unit(benchmark::kMicrosecond);

}  // namespace
