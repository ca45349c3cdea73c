// A steady frame of the window allocates nothing: with the page found and its scene open
// (captions and labels in, the script aiming the camera every frame), with the side menu open,
// and on a settings page, neither the renderer's pass with the picture's showing nor the rest of
// the frame makes a heap allocation once every glyph, text, mesh and model has been drawn once. The program counts every allocation of its own process
// (its operator new is replaced), so it holds only these tests; it runs on a virtual display of
// its own (xvfb-run), into which it starts itself again when it has none.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include "app/demo_script.h"
#include "package/package_caps.h"
#include "platform/backends/desktop/renderer/gl_renderer.h"
#include "platform/backends/desktop/window/desktop_window.h"
#include "support/sample_app.h"

// These replacements pair malloc with free by design.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Draws each frame as the app's window does, counting the allocations of the drawing alone.
class CountedDrawing final : public engine::EngineModule {
public:
    CountedDrawing(engine::GlRenderer& renderer, engine::DesktopWindow& window) : renderer_(renderer), window_(window) {}
    void draw(engine::Engine& e) override {
        const long before = allocations.load();
        renderer_.draw(e);
        window_.present();
        drawn += allocations.load() - before;
    }
    long drawn = 0;

private:
    engine::GlRenderer& renderer_;
    engine::DesktopWindow& window_;
};

struct ScreenState {
    const char* name;
    std::vector<std::pair<app::ScriptStep::Kind, const char*>> steps;
    // At the app's rate, until every part of the state has come in (in the open scene: every
    // label has entered, the last caption shows and the narration plays on past the measure).
    int frames;
    // What the log says of the state when it is whole, and what it would say once it has passed.
    const char* reached = nullptr;
    const char* passed = nullptr;
};

// Whether this process has a display; without one it runs its tests again on a virtual one.
bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }

TEST(SteadyFrame, DrawsWithoutAllocating) {
    if (!hasDisplay()) {
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' '" + self +
                                    "' --gtest_filter=SteadyFrame.DrawsWithoutAllocating 2>&1";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        std::string output;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
        EXPECT_EQ(pclose(child), 0) << output;
        return;
    }
    const ScreenState states[] = {
        {"open scene",
         {{app::ScriptStep::Kind::track, "target-1:tracked@0.5"},
          {app::ScriptStep::Kind::aim, "scene-1-1@0.5"},
          {app::ScriptStep::Kind::tap, "scene-1-1@1"}},
         330, "Annotation 'annotation-1-1-6' entering", "Caption hidden"},
        {"side menu", {{app::ScriptStep::Kind::press, "Button-Menu@1"}}, 120},
        {"settings", {{app::ScriptStep::Kind::press, "Button-Menu@1"}, {app::ScriptStep::Kind::press, "Button-Settings@2"}}, 120},
    };
    for (const ScreenState& state : states) {
        SCOPED_TRACE(state.name);
        std::string error;
        auto window = engine::DesktopWindow::open({"steady frame", 1280, 720}, error);
        ASSERT_NE(window, nullptr) << error;
        testing_support::SampleApp sample;
        engine::Engine& e = *sample.t;
        window->describe(e.facts());
        engine::GlRenderer renderer(e.log(), {ARC_SPRITES_DIR, ARC_TARGETS_DIR, package::pictureCaps}, e.fonts());
        CountedDrawing drawing(renderer, *window);
        e.addModule(drawing);
        app::DemoScriptSetup script;
        script.input = &sample.input;
        script.tracking = &sample.tracking;
        for (const auto& [kind, text] : state.steps) {
            std::optional<app::ScriptStep> step = app::parseScriptStep(kind, text, error);
            ASSERT_TRUE(step) << error;
            script.steps.push_back(*step);
        }
        app::startDemoScript(e, std::move(script));
        ASSERT_TRUE(sample.start("EN"));
        sample.t.step(state.frames);
        drawing.drawn = 0;
        constexpr int measured = 30;
        const long wholeBefore = allocations.load();
        const std::size_t linesBefore = sample.t.log.lines().size();
        sample.t.step(measured);
        const long whole = allocations.load() - wholeBefore;
        // Steady: nothing happened that the log tells (a line is written, and allocated, per event).
        EXPECT_EQ(sample.t.log.lines().size(), linesBefore) << sample.t.log.lines().back();
        const auto logged = [&](const char* part) {
            for (const std::string& line : sample.t.log.lines())
                if (line.find(part) != std::string::npos) return true;
            return false;
        };
        if (state.reached) EXPECT_TRUE(logged(state.reached)) << state.reached;
        if (state.passed) EXPECT_FALSE(logged(state.passed)) << state.passed;
        EXPECT_EQ(drawing.drawn, 0) << static_cast<double>(drawing.drawn) / measured << " allocations per frame drawing";
        EXPECT_EQ(whole, 0) << static_cast<double>(whole) / measured << " allocations per frame";
    }
}

}  // namespace
