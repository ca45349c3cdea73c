// N concurrent motions stepped through the frame loop: group-fader fades (TransparencyTo) and
// vector moves (MoveTo), at N = 1,000 and 10,000, against a baseline that steps a plain vector
// of structs with the same formula and the same curve. Reports the time per motion per frame
// ("per_motion") and heap allocations per frame once every motion has started.
//
// The paired benchmarks (BM_*AgainstBaseline) run both in one program run, in alternating
// blocks of frames, and report the ratio of their times ("times_baseline"): on a machine whose
// speed drifts between runs, that ratio is the steadier figure.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bench_support.h"
#include "motion/auto_motion.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"

namespace {

using namespace engine;
using motion::AutoMotion;
using motion::Ease;
using motion::EaseType;

constexpr float frameDelta = 1.0f / 60.0f;
// Long enough that no motion ends while the benchmark runs.
constexpr float longDuration = 1.0e6f;

class Host : public Component {};

using World = bench_support::BenchEngine;

void report(benchmark::State& state, long allocations, std::int64_t motions) {
    state.counters["per_motion"] = benchmark::Counter(static_cast<double>(motions) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// --- baseline: the same step rule over plain structs -----------------------------------------

template <class V>
struct PlainMotion {
    V* value;
    V start;
    V range;
    float elapsed;
    float duration;
};

template <class V>
void stepAll(std::vector<PlainMotion<V>>& motions, const motion::Easer& curve) {
    for (PlainMotion<V>& m : motions) {
        if (m.elapsed >= m.duration) continue;
        m.elapsed = std::min(m.elapsed + frameDelta, m.duration);
        *m.value = m.start + m.range * curve(m.elapsed / m.duration);
    }
}

template <class V>
struct Baseline {
    std::vector<V> values;
    std::vector<PlainMotion<V>> motions;
    const motion::Easer& curve = Ease::FromType(EaseType::CubeOut);

    Baseline(std::size_t n, V target) : values(n, V(1.0f)) {
        motions.reserve(n);
        for (V& v : values) motions.push_back({&v, v, target - v, 0.0f, longDuration});
    }
    void step() {
        stepAll(motions, curve);
        benchmark::ClobberMemory();
    }
};

template <class V>
void runBaseline(benchmark::State& state, V target) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Baseline<V> baseline(n, target);
    const long before = bench_alloc::count.load();
    for (auto _ : state) baseline.step();
    report(state, bench_alloc::count.load() - before, static_cast<std::int64_t>(n));
}

void startFades(World& w, int n) {
    Host& host = w->createObject("host").addComponent<Host>();
    SceneObject& root = w->createObject("faders");
    for (int i = 0; i < n; ++i) {
        auto& fader = root.createChild("fader").addComponent<GroupFader>();
        host.startRoutine(AutoMotion::TransparencyTo(fader, 0.0f, longDuration, EaseType::CubeOut));
    }
    for (int i = 0; i < 3; ++i) w->step(frameDelta);
}

void startMoves(World& w, int n) {
    Host& host = w->createObject("host").addComponent<Host>();
    SceneObject& root = w->createObject("movers");
    for (int i = 0; i < n; ++i) {
        SceneObject& o = root.createChild("mover");
        host.startRoutine(AutoMotion::MoveTo(o.transform(), Vec3(1, 2, 3), longDuration, EaseType::CubeOut, nullptr));
    }
    for (int i = 0; i < 3; ++i) w->step(frameDelta);
}

void BM_FaderFades(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World w;
    startFades(w, n);
    const long before = bench_alloc::count.load();
    for (auto _ : state) w->step(frameDelta);
    report(state, bench_alloc::count.load() - before, n);
    state.counters["live"] = static_cast<double>(w->scheduler().liveCount());
}
BENCHMARK(BM_FaderFades)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_VectorMoves(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    World w;
    startMoves(w, n);
    const long before = bench_alloc::count.load();
    for (auto _ : state) w->step(frameDelta);
    report(state, bench_alloc::count.load() - before, n);
    state.counters["live"] = static_cast<double>(w->scheduler().liveCount());
}
BENCHMARK(BM_VectorMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BaselineFades(benchmark::State& state) { runBaseline<float>(state, 0.0f); }
BENCHMARK(BM_BaselineFades)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BaselineMoves(benchmark::State& state) { runBaseline<Vec3>(state, Vec3(1, 2, 3)); }
BENCHMARK(BM_BaselineMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
// --- motions and baseline in alternating blocks of frames ------------------------------------

constexpr int blockFrames = 16;

template <class V>
void runAgainstBaseline(benchmark::State& state, void (*start)(World&, int), V target) {
    using Clock = std::chrono::steady_clock;
    const auto n = static_cast<int>(state.range(0));
    World w;
    start(w, n);
    Baseline<V> baseline(static_cast<std::size_t>(n), target);
    double motionSeconds = 0.0;
    double baselineSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < blockFrames; ++i) w->step(frameDelta);
        const auto t1 = Clock::now();
        for (int i = 0; i < blockFrames; ++i) baseline.step();
        const auto t2 = Clock::now();
        motionSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        frames += blockFrames;
    }
    const double perFrame = 1e9 / static_cast<double>(frames) / n;
    state.counters["per_motion_ns"] = motionSeconds * perFrame;
    state.counters["baseline_ns"] = baselineSeconds * perFrame;
    state.counters["times_baseline"] = baselineSeconds > 0 ? motionSeconds / baselineSeconds : 0.0;
}

void BM_FadesAgainstBaseline(benchmark::State& state) { runAgainstBaseline<float>(state, startFades, 0.0f); }
BENCHMARK(BM_FadesAgainstBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MovesAgainstBaseline(benchmark::State& state) { runAgainstBaseline<Vec3>(state, startMoves, Vec3(1, 2, 3)); }
BENCHMARK(BM_MovesAgainstBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
