// Drawing the sample language scene in a 1280 x 720 and a 720 x 1280 window under whatever
// OpenGL the display offers (Mesa's software renderer under Xvfb for `make bench` without a
// display): target-1 in view, scene-1-1 open with its narration playing and its annotations in,
// each on the plate of its label (BM_WindowFrame), and the same with the side menu opened over it
// (BM_WindowFrameMenuOverScene), where every layer of the menu is drawn over the scene. The goal
// is 60 frames per second, twice the app's rate, on two cores: `taskset -c 0,1` with
// LP_NUM_THREADS=2 for the software renderer. Each frame is split into the engine side
// (the frame's phases without drawing) and the drawing side (the renderer's pass, finished on
// the GPU, and showing the picture), with the drawing side's heap allocations per frame, its
// draw calls, and what it rebuilt during the measured frames (glyphs, text blocks, meshes),
// which stays 0 in a steady frame; the triangles drawn, and the page's models on the GPU (how
// many, their megabytes, and their uploads during the measured frames, 0 in a steady frame);
// and the processor time of the whole process per frame, all
// threads together (the software renderer's too), which a busy machine does not inflate as it
// does the wall clock; and the heap allocations of the whole frame, engine side included.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <string>

#include "alloc_counter.h"
#include "ar/annotated_scene.h"
#include "sample_app_bench.h"
#include "content/content.h"
#include "app/demo_script.h"
#include "platform/backends/desktop/renderer/gl_renderer.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/backends/desktop/window/desktop_window.h"
#include "platform/engine/input.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"
#include "shell/app_settings.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

// The processor time the whole process has used (every thread, the renderer's included), in
// seconds: unlike the wall clock, it does not grow while other programs hold the processors.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Times the renderer's pass and counts its allocations, frame by frame.
class TimedDrawing final : public EngineModule {
public:
    TimedDrawing(GlRenderer& renderer, DesktopWindow& window) : renderer_(renderer), window_(window) {}
    void draw(Engine& e) override {
        const long allocations = bench_alloc::count.load();
        const auto start = Clock::now();
        renderer_.draw(e);
        glFinish();
        window_.present();
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        this->allocations += bench_alloc::count.load() - allocations;
    }
    double seconds = 0.0;
    long allocations = 0;

private:
    GlRenderer& renderer_;
    DesktopWindow& window_;
};

// The frame with target-1 found and scene-1-1 open; `menu` opens the side menu once the scene
// has opened.
void windowFrame(benchmark::State& state, bool menu) {
    std::string error;
    const auto width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    auto window = DesktopWindow::open({"window bench", width, height}, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    bench_support::SampleAppBench app("EN");
    Engine& e = *app;
    window->describe(e.facts());
    GlRenderer renderer(e.log(), {ARC_SPRITES_DIR, ARC_TARGETS_DIR}, e.fonts());
    TimedDrawing drawing(renderer, *window);
    e.addModule(drawing);
    app::DemoScriptSetup script;
    script.input = &app.input;
    script.tracking = &app.tracking;
    std::string parseError;
    for (const char* step : {"target-1:tracked@0.5"})
        script.steps.push_back(*app::parseScriptStep(app::ScriptStep::Kind::track, step, parseError));
    script.steps.push_back(*app::parseScriptStep(app::ScriptStep::Kind::aim, "scene-1-1@0.5", parseError));
    script.steps.push_back(*app::parseScriptStep(app::ScriptStep::Kind::tap, "scene-1-1@1", parseError));
    if (menu)
        script.steps.push_back(*app::parseScriptStep(app::ScriptStep::Kind::press, "Button-Menu@3", parseError));
    app::startDemoScript(e, std::move(script));
    app.load();
    constexpr float frame = 1.0f / 30.0f;
    for (int i = 0; i < 100; ++i) e.step(frame);  // the scene has opened; its narration plays
    SceneObject* scene = e.find("scene-1-1");
    if (!scene || !scene->getComponent<ar::AnnotatedScene>()->isOpened) {
        state.SkipWithError("scene-1-1 did not open");
        return;
    }
    // Warm: every annotation has entered, so every glyph, sprite and mesh was drawn once.
    for (int i = 0; i < 280; ++i) e.step(frame);
    if (menu && !shell::AppSettings::MenuOpened) {
        state.SkipWithError("the side menu did not open");
        return;
    }
    const DrawStats before = renderer.stats();
    drawing.seconds = 0.0;
    drawing.allocations = 0;
    double total = 0.0;
    long frames = 0;
    const double processorBefore = processorSeconds();
    const long allocationsBefore = bench_alloc::count.load();
    for (auto _ : state) {
        const auto start = Clock::now();
        e.step(frame);
        total += std::chrono::duration<double>(Clock::now() - start).count();
        ++frames;
    }
    const double processor = processorSeconds() - processorBefore;
    const long allocations = bench_alloc::count.load() - allocationsBefore;
    const DrawStats after = renderer.stats();
    const double n = static_cast<double>(frames);
    state.counters["fps"] = n / total;
    state.counters["ms_per_frame"] = total / n * 1e3;
    state.counters["cpu_ms_per_frame"] = processor / n * 1e3;
    state.counters["engine_ms"] = (total - drawing.seconds) / n * 1e3;
    state.counters["draw_ms"] = drawing.seconds / n * 1e3;
    state.counters["draw_calls"] = after.drawCalls;
    state.counters["draw_allocs_per_frame"] = static_cast<double>(drawing.allocations) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / n;
    state.counters["glyphs_rebuilt"] = static_cast<double>(after.glyphsRasterised - before.glyphsRasterised);
    state.counters["text_rebuilt"] = static_cast<double>(after.textRebuilds - before.textRebuilds);
    state.counters["meshes_rebuilt"] = static_cast<double>(after.meshUploads - before.meshUploads);
    state.counters["triangles"] = static_cast<double>(after.triangles);
    state.counters["models_uploaded"] = static_cast<double>(after.models.uploads - before.models.uploads);
    state.counters["models_on_gpu"] = static_cast<double>(after.models.models);
    state.counters["model_gpu_MB"] = static_cast<double>(after.models.bytes) / (1024.0 * 1024.0);
}
void BM_WindowFrame(benchmark::State& state) { windowFrame(state, false); }
void BM_WindowFrameMenuOverScene(benchmark::State& state) { windowFrame(state, true); }
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({720, 1280})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);
BENCHMARK(BM_WindowFrameMenuOverScene)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
