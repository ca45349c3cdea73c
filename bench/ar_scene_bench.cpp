// One frame of the full sample language scene on the engine side (five targets, 20 annotated
// scenes, 120 annotations, the view-centre watcher casting every frame), with target-1 in view,
// scene-1-1 open and its annotations entering. Goal: under 0.1 ms of one core per frame and 0
// heap allocations per frame in steady state.
//
// BM_ArSceneFrame counts 300 frames (10 s at the app's 30 frames per second) from the start of
// the narration: every annotation of the scene enters within them. Before, another scene of the
// page plays through once, so that what is measured is the steady state. The headless log notes of
// the content (content/ar_notes.h) write a line per event, which allocates; they are switched
// off here, as they are no part of what a user sees. BM_ArSceneFrameWithNotes keeps them.
#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "ar/annotated_scene.h"
#include "ar/main_script.h"
#include "sample_app_bench.h"
#include "content/ar_notes.h"
#include "content/content.h"
#include "app/demo_script.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"
#include "shell/app_settings.h"

namespace {

using namespace engine;

constexpr float frame = 1.0f / 30.0f;
constexpr int measuredFrames = 300;

void runArFrames(benchmark::State& state, bool notes) {
    bench_support::SampleAppBench app("EN");
    Engine& e = *app;
    ScriptedInputSource& input = app.input;
    SimulatedTrackingSource& tracking = app.tracking;
    app.load();
    for (int i = 0; i < 120; ++i) e.step(frame);  // the language scene is up
    tracking.setStatus("target-1", TrackingStatus::tracked);
    e.step(frame);

    SceneObject* sceneObject = e.find("scene-1-1");
    SceneObject* camera = shell::AppSettings::ARCamera.get();
    if (!sceneObject || !camera || !ar::MainScript::instance) {
        state.SkipWithError("the sample language scene did not come up");
        return;
    }
    if (!notes) {
        for (auto* n : e.findComponents<content::SceneNote>()) n->setEnabled(false);
        for (auto* n : e.findComponents<content::AnnotationNote>()) n->setEnabled(false);
    }
    // Look at a scene and tap it; true once its narration plays.
    const auto open = [&](SceneObject& o) {
        const Vec3 centre = app::colliderCentre(o).value();
        const Vec3 z = glm::normalize(centre - camera->transform().position());
        const Vec3 x = glm::normalize(glm::cross(Vec3(0, 1, 0), z));
        camera->transform().setRotation(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
        const Vec3 pixel = camera->getComponent<Camera>()->worldToScreenPoint(centre);
        input.pointerDown({pixel.x, pixel.y});
        e.step(frame);
        input.pointerUp({pixel.x, pixel.y});
        e.step(frame);
        for (int i = 0; i < 16; ++i) e.step(frame);  // past the 0.5 s before the narration
        auto* s = o.getComponent<ar::AnnotatedScene>();
        return s->isOpened && s->audioSource->isPlaying();
    };
    // Steady state: another scene of the page has played through once, so the pools that
    // routines and motions take their storage from have grown to what a scene needs.
    SceneObject* warmUp = e.find("scene-1-2");
    if (!warmUp || !open(*warmUp)) {
        state.SkipWithError("the warm-up scene did not open");
        return;
    }
    for (int i = 0; i < 600; ++i) e.step(frame);
    if (!open(*sceneObject)) {
        state.SkipWithError("the tapped scene did not open");
        return;
    }
    auto* scene = sceneObject->getComponent<ar::AnnotatedScene>();

    const long before = bench_alloc::count.load();
    for (auto _ : state) e.step(frame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench_alloc::count.load() - before) / static_cast<double>(state.iterations());
    state.counters["open"] = scene->isOpened ? 1 : 0;
    shell::AppSettings::resetProcessState();
}

void BM_ArSceneFrame(benchmark::State& state) { runArFrames(state, false); }
void BM_ArSceneFrameWithNotes(benchmark::State& state) { runArFrames(state, true); }
BENCHMARK(BM_ArSceneFrame)->Iterations(measuredFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ArSceneFrameWithNotes)->Iterations(measuredFrames)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
