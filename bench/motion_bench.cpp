// N concurrent motions stepped through the frame loop: group-fader fades (TransparencyTo) and
// vector moves (MoveTo), at N = 1,000 and 10,000, all with the QuadInOut curve, against the
// plain loop a good C++ programmer writes by hand: a vector of packed {from, to, t, duration}
// structs, the values in a vector of their own, the curve written inline. Reports the time per
// motion per frame ("per_motion") and heap allocations per frame once every motion has started.
//
// The paired benchmarks (BM_*AgainstBaseline) run both in one program run, in alternating
// blocks of frames, and report the ratio of their times ("times_baseline"): on a machine whose
// speed drifts between runs, that ratio is the steadier figure. They also time the same plain
// loop writing into the fields the motions write ("times_baseline_same_targets"), which shows
// how much of the difference is the scene's memory (one cache line per fader or object).
//
// BM_*StartAndEnd keep N motions running while motions start and end all the time (every frame
// N / 60 end and as many start) and report heap allocations per started motion
// ("allocs_per_start") and per frame, once the pools have grown to that load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "bench_engine.h"
#include "motion/auto_motion.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"

namespace {

using namespace engine;
using motion::AutoMotion;
using motion::EaseType;

constexpr float frameDelta = 1.0f / 60.0f;
// Long enough that no motion ends while the benchmark runs.
constexpr float longDuration = 1.0e6f;
constexpr EaseType curve = EaseType::QuadInOut;

class Host : public Component {};

using World = bench_support::BenchEngine;

void report(benchmark::State& state, long allocations, std::int64_t motions) {
    state.counters["per_motion"] = benchmark::Counter(static_cast<double>(motions) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

// --- baseline: the same step rule, written by hand -------------------------------------------

template <class V>
struct PlainTween {
    V from;
    V to;
    float t;
    float duration;
};

inline float quadInOut(float t) {
    if (t <= 0.5f) return 2.0f * t * t;
    const float u = 2.0f - t - t;
    return 1.0f - 0.5f * u * u;
}

// Where the plain loop puts its values: a vector of their own, or the very fields that the
// motions write, in the scene's objects.
template <class V>
struct DenseValues {
    std::vector<V> values;
    explicit DenseValues(std::size_t n) : values(n, V(1.0f)) {}
    void write(std::size_t i, V v) { values[i] = v; }
};
struct FaderAlphas {
    std::vector<GroupFader*> faders;
    void write(std::size_t i, float v) { faders[i]->alpha = v; }
};
struct Positions {
    std::vector<Transform*> transforms;
    void write(std::size_t i, Vec3 v) { transforms[i]->setLocalPosition(v); }
};

template <class V, class Out>
struct Baseline {
    std::vector<PlainTween<V>> tweens;
    Out out;

    Baseline(std::size_t n, V target, Out o) : tweens(n, PlainTween<V>{V(1.0f), target, 0.0f, longDuration}), out(std::move(o)) {}

    void step() {
        const std::size_t n = tweens.size();
        for (std::size_t i = 0; i < n; ++i) {
            PlainTween<V>& m = tweens[i];
            if (m.t >= m.duration) continue;
            m.t = std::min(m.t + frameDelta, m.duration);
            out.write(i, m.from + (m.to - m.from) * quadInOut(m.t / m.duration));
        }
        benchmark::ClobberMemory();
    }
};

template <class V>
void runBaseline(benchmark::State& state, V target) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Baseline<V, DenseValues<V>> baseline(n, target, DenseValues<V>(n));
    const long before = bench_alloc::count.load();
    for (auto _ : state) baseline.step();
    report(state, bench_alloc::count.load() - before, static_cast<std::int64_t>(n));
}

// --- motions ---------------------------------------------------------------------------------

// Every target object carries a group fader.
Routine fade(SceneObject& o, float duration) {
    return AutoMotion::TransparencyTo(o.getComponent<GroupFader>(), 0.0f, duration, curve);
}

Routine move(SceneObject& o, float duration) {
    return AutoMotion::MoveTo(o.transform(), Vec3(1, 2, 3), duration, curve, nullptr);
}

using MakeMotion = Routine (*)(SceneObject&, float);

// N target objects under one root, and the host component that starts their motions.
struct Motions {
    World world;
    Host* host = nullptr;
    std::vector<SceneObject*> objects;

    explicit Motions(int n) {
        host = &world->createObject("host").addComponent<Host>();
        SceneObject& root = world->createObject("targets");
        for (int i = 0; i < n; ++i) {
            objects.push_back(&root.createChild("target"));
            objects.back()->addComponent<GroupFader>();
        }
    }
    void start(MakeMotion make, std::size_t i, float duration) { host->startRoutine(make(*objects[i], duration)); }
};

// N motions that outlast the benchmark, every one of them started and stepping.
struct LongMotions : Motions {
    LongMotions(int n, MakeMotion make) : Motions(n) {
        for (std::size_t i = 0; i < objects.size(); ++i) start(make, i, longDuration);
        for (int i = 0; i < 3; ++i) world->step(frameDelta);
    }
};

void runMotions(benchmark::State& state, MakeMotion make) {
    const auto n = static_cast<int>(state.range(0));
    LongMotions m(n, make);
    const long before = bench_alloc::count.load();
    for (auto _ : state) m.world->step(frameDelta);
    report(state, bench_alloc::count.load() - before, n);
    state.counters["live"] = static_cast<double>(m.world->scheduler().liveCount());
}

void BM_FaderFades(benchmark::State& state) { runMotions(state, fade); }
BENCHMARK(BM_FaderFades)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_VectorMoves(benchmark::State& state) { runMotions(state, move); }
BENCHMARK(BM_VectorMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BaselineFades(benchmark::State& state) { runBaseline<float>(state, 0.0f); }
BENCHMARK(BM_BaselineFades)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_BaselineMoves(benchmark::State& state) { runBaseline<Vec3>(state, Vec3(1, 2, 3)); }
BENCHMARK(BM_BaselineMoves)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// --- motions and baseline in alternating blocks of frames ------------------------------------

constexpr int blockFrames = 16;

FaderAlphas fadersOf(const std::vector<SceneObject*>& objects) {
    FaderAlphas out;
    for (SceneObject* o : objects) out.faders.push_back(o->getComponent<GroupFader>());
    return out;
}

Positions positionsOf(const std::vector<SceneObject*>& objects) {
    Positions out;
    for (SceneObject* o : objects) out.transforms.push_back(&o->transform());
    return out;
}

// Three blocks of frames in turn: the motions, the plain loop into a vector of its own values
// ("times_baseline", the figure to judge by), and the plain loop into the fields the motions
// write ("times_baseline_same_targets": what is left once both pay for the scene's memory).
template <class V, class Targets>
void runAgainstBaseline(benchmark::State& state, MakeMotion make, V target, Targets (*targetsOf)(const std::vector<SceneObject*>&)) {
    using Clock = std::chrono::steady_clock;
    const auto n = static_cast<int>(state.range(0));
    LongMotions m(n, make);
    Baseline<V, DenseValues<V>> dense(static_cast<std::size_t>(n), target, DenseValues<V>(static_cast<std::size_t>(n)));
    Baseline<V, Targets> sameTargets(static_cast<std::size_t>(n), target, targetsOf(m.objects));
    double motionSeconds = 0.0;
    double denseSeconds = 0.0;
    double sameTargetSeconds = 0.0;
    long frames = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < blockFrames; ++i) m.world->step(frameDelta);
        const auto t1 = Clock::now();
        for (int i = 0; i < blockFrames; ++i) dense.step();
        const auto t2 = Clock::now();
        for (int i = 0; i < blockFrames; ++i) sameTargets.step();
        const auto t3 = Clock::now();
        motionSeconds += std::chrono::duration<double>(t1 - t0).count();
        denseSeconds += std::chrono::duration<double>(t2 - t1).count();
        sameTargetSeconds += std::chrono::duration<double>(t3 - t2).count();
        frames += blockFrames;
    }
    const double perFrame = 1e9 / static_cast<double>(frames) / n;
    state.counters["per_motion_ns"] = motionSeconds * perFrame;
    state.counters["baseline_ns"] = denseSeconds * perFrame;
    state.counters["times_baseline"] = denseSeconds > 0 ? motionSeconds / denseSeconds : 0.0;
    state.counters["times_baseline_same_targets"] = sameTargetSeconds > 0 ? motionSeconds / sameTargetSeconds : 0.0;
}

void BM_FadesAgainstBaseline(benchmark::State& state) { runAgainstBaseline<float>(state, fade, 0.0f, fadersOf); }
BENCHMARK(BM_FadesAgainstBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MovesAgainstBaseline(benchmark::State& state) { runAgainstBaseline<Vec3>(state, move, Vec3(1, 2, 3), positionsOf); }
BENCHMARK(BM_MovesAgainstBaseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// --- motions starting and ending all the time ------------------------------------------------

// Each object gets a new one-second motion (60 frames) when its last one has ended, in turn:
// every frame the motions of N / 60 objects end and as many new ones start.
void runStartAndEnd(benchmark::State& state, MakeMotion make) {
    constexpr int lifeFrames = 60;
    const auto n = static_cast<int>(state.range(0));
    Motions m(n);
    const int perFrame = n / lifeFrames;
    std::size_t next = 0;
    auto frame = [&] {
        for (int i = 0; i < perFrame; ++i) {
            m.start(make, next, (lifeFrames - 1) * frameDelta);
            next = (next + 1) % m.objects.size();
        }
        m.world->step(frameDelta);
    };
    // Three lifetimes: every object has had motions start and end, the pools have grown.
    for (int i = 0; i < 3 * lifeFrames; ++i) frame();
    const long before = bench_alloc::count.load();
    for (auto _ : state) frame();
    const long allocations = bench_alloc::count.load() - before;
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_start"] = static_cast<double>(allocations) / (frames * perFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["live"] = static_cast<double>(m.world->scheduler().liveCount());
}

void BM_FadesStartAndEnd(benchmark::State& state) { runStartAndEnd(state, fade); }
BENCHMARK(BM_FadesStartAndEnd)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_MovesStartAndEnd(benchmark::State& state) { runStartAndEnd(state, move); }
BENCHMARK(BM_MovesStartAndEnd)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
