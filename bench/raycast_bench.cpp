// One ray cast and one sphere cast per frame against 150 box colliders (five turned targets of
// 30 boxes each, some of them scaled, under parents), as the AR scene picks and watches its
// view centre, and against 10,000 (five targets of 2,000 smaller boxes). Reports ns per pair of casts and heap allocations per pair, and, in the same
// run, a baseline that tests a packed vector of the same boxes as world-space boxes inline
// ("times_baseline": the casts' time over the baseline's, in alternating blocks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "bench_engine.h"
#include "platform/engine.h"
#include "platform/engine/physics.h"

namespace {

using namespace engine;

constexpr int targets = 5;
constexpr float sphereRadius = 0.05f;

// `boxesPerTarget` boxes on each target in a grid of 6 columns (30 boxes: 6 x 5 over the page);
// more boxes make a finer grid of smaller boxes, side by side, over the same page.
void buildBoxes(Engine& e, int boxesPerTarget) {
    const int columns = boxesPerTarget <= 30 ? 6 : static_cast<int>(std::sqrt(boxesPerTarget));
    const int rows = (boxesPerTarget + columns - 1) / columns;
    const float across = 0.18f / static_cast<float>(columns);
    const float down = 0.25f / static_cast<float>(rows);
    const bool fine = boxesPerTarget > 30;
    const Vec3 size = fine ? Vec3(across, across, down) : Vec3(0.02f);
    for (int t = 0; t < targets; ++t) {
        SceneObject& target = e.createObject("target-" + std::to_string(t + 1));
        target.transform().setLocalPosition({(t - 2) * 0.4f, 0.0f, 1.0f});
        target.transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
        for (int b = 0; b < boxesPerTarget; ++b) {
            SceneObject& piece = target.createChild("piece");
            piece.transform().setLocalPosition(
                {(b % columns) * across - 0.08f, 0.01f, (b / columns) * down - 0.1f});
            piece.transform().setLocalEulerAngles({0.0f, fine ? 0.0f : b * 12.0f, 0.0f});
            piece.transform().setLocalScale(size * Vec3(1.0f, 1.0f + (b % 3) * 0.5f, 1.0f));
            addBoxCollider(piece);
        }
    }
}

// The casts' rays: from the camera at the origin towards the middle target, a little off.
const Ray pickRay{{0.0f, 0.0f, 0.0f}, glm::normalize(Vec3(0.012f, 0.004f, 1.0f))};
const Ray centreRay{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

struct PlainBox {
    Vec3 min;
    Vec3 max;
};

// The same boxes as world-space boxes, in one packed vector.
std::vector<PlainBox> plainBoxes(const Engine& e) {
    std::vector<PlainBox> out;
    for (Collider* c : e.physics().colliders().members()) {
        const Mat4 world = c->transform().worldMatrix();
        const LocalBox box = c->localBox();
        PlainBox p{Vec3(1e30f), Vec3(-1e30f)};
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 local((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                             (corner & 4) ? box.max.z : box.min.z);
            const Vec3 w = Vec3(world * Vec4(local, 1.0f));
            p.min = glm::min(p.min, w);
            p.max = glm::max(p.max, w);
        }
        out.push_back(p);
    }
    return out;
}

float nearestPlainHit(const std::vector<PlainBox>& boxes, const Ray& ray, float grow) {
    float best = unlimitedDistance;
    const Vec3 inverse = 1.0f / ray.direction;
    for (const PlainBox& b : boxes) {
        const Vec3 a = (b.min - grow - ray.origin) * inverse;
        const Vec3 z = (b.max + grow - ray.origin) * inverse;
        const Vec3 lo = glm::min(a, z);
        const Vec3 hi = glm::max(a, z);
        const float enter = std::max({lo.x, lo.y, lo.z, 0.0f});
        const float exit = std::min({hi.x, hi.y, hi.z, best});
        if (enter <= exit) best = enter;
    }
    return best;
}

struct World {
    bench_support::BenchEngine bench;
    explicit World(int boxesPerTarget) {
        buildBoxes(*bench, boxesPerTarget);
        bench->step(1.0f / 60.0f);
    }
    bool casts() const {
        RaycastHit pick;
        RaycastHit centre;
        const bool a = raycast(*bench.engine, pickRay, pick);
        const bool b = sphereCast(*bench.engine, centreRay.origin, sphereRadius, centreRay.direction, centre,
                                  unlimitedDistance);
        benchmark::DoNotOptimize(pick);
        benchmark::DoNotOptimize(centre);
        return a && b;
    }
};

void BM_RayAndSphereCast(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    World w(boxes / targets);
    if (!w.casts() || static_cast<int>(w.bench->physics().colliders().size()) != boxes) {
        state.SkipWithError("the casts do not hit the boxes");
        return;
    }
    const long before = bench_alloc::count.load();
    for (auto _ : state) benchmark::DoNotOptimize(w.casts());
    state.counters["allocs_per_cast_pair"] =
        static_cast<double>(bench_alloc::count.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RayAndSphereCast)->Arg(150)->Arg(10000)->Unit(benchmark::kNanosecond);

void BM_PlainBoxesBaseline(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)) / targets);
    const std::vector<PlainBox> boxes = plainBoxes(*w.bench);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nearestPlainHit(boxes, pickRay, 0.0f));
        benchmark::DoNotOptimize(nearestPlainHit(boxes, centreRay, sphereRadius));
    }
}
BENCHMARK(BM_PlainBoxesBaseline)->Arg(150)->Arg(10000)->Unit(benchmark::kNanosecond);

constexpr int blockCasts = 64;

void BM_CastsAgainstBaseline(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    World w(static_cast<int>(state.range(0)) / targets);
    const std::vector<PlainBox> boxes = plainBoxes(*w.bench);
    double castSeconds = 0.0;
    double baselineSeconds = 0.0;
    long pairs = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = bench_alloc::count.load();
        const auto t0 = Clock::now();
        for (int i = 0; i < blockCasts; ++i) benchmark::DoNotOptimize(w.casts());
        const auto t1 = Clock::now();
        allocations += bench_alloc::count.load() - before;
        for (int i = 0; i < blockCasts; ++i) {
            benchmark::DoNotOptimize(nearestPlainHit(boxes, pickRay, 0.0f));
            benchmark::DoNotOptimize(nearestPlainHit(boxes, centreRay, sphereRadius));
        }
        const auto t2 = Clock::now();
        castSeconds += std::chrono::duration<double>(t1 - t0).count();
        baselineSeconds += std::chrono::duration<double>(t2 - t1).count();
        pairs += blockCasts;
    }
    state.counters["cast_pair_ns"] = castSeconds * 1e9 / static_cast<double>(pairs);
    state.counters["baseline_ns"] = baselineSeconds * 1e9 / static_cast<double>(pairs);
    state.counters["times_baseline"] = baselineSeconds > 0 ? castSeconds / baselineSeconds : 0.0;
    state.counters["allocs_per_cast_pair"] = static_cast<double>(allocations) / static_cast<double>(pairs);
}
BENCHMARK(BM_CastsAgainstBaseline)->Arg(150)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The app's case: the camera (no collider under it) moves before every pair of casts, so the
// casts cannot take the world as unchanged and check each collider's chain again.
void BM_CastsWithTheCameraMoving(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)) / targets);
    SceneObject& camera = w.bench->createObject("camera");
    float x = 0.0f;
    for (auto _ : state) {
        x += 1e-4f;
        camera.transform().setLocalPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(w.casts());
    }
}
BENCHMARK(BM_CastsWithTheCameraMoving)->Arg(150)->Arg(10000)->Unit(benchmark::kNanosecond);

}  // namespace
