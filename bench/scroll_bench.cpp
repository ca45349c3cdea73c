// Scrolling the side menu's help page of the sample language scene on the engine side, at
// 1280 x 720: a finger held on the page and moving up and down by a fraction of the page every
// frame (the drag), then a press and a release every half second with a glide in between, then
// the wheel turning every frame, ten turns down and ten back up. The goal is no heap allocation per frame in any of them, and a
// frame far below a millisecond of one core.
#include <benchmark/benchmark.h>

#include <cmath>

#include "alloc_counter.h"
#include "sample_app_bench.h"
#include "menu/side_menu.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui_pointer.h"

namespace {

using namespace engine;

constexpr float frame = 1.0f / 30.0f;
// The middle of the help page's text on a 1280 x 720 screen (origin bottom-left).
constexpr Vec2 onTheText{640.0f, 300.0f};

enum class Motion { drag, flings, wheel };

void runScrolling(benchmark::State& state, Motion motion) {
    bench_support::SampleAppBench app("EN");
    Engine& e = *app;
    e.facts().screenWidth = 1280;
    e.facts().screenHeight = 720;
    UiPointerModule pointer;
    UiPointerModule::attach(e, pointer);
    app.load();
    for (int i = 0; i < 120; ++i) e.step(frame);
    menu::SideMenu* side = menu::SideMenu::instance.get();
    if (!side) {
        state.SkipWithError("the language scene has no side menu");
        return;
    }
    side->OpenMenu(true);
    side->ShowHelp(true);
    for (int i = 0; i < 30; ++i) e.step(frame);
    const ScrollView* view = side->PagesCanvas->child(4).child(1).getComponent<ScrollView>();
    app.input.pointerMove(onTheText);
    if (motion == Motion::drag) app.input.pointerDown(onTheText);
    e.step(frame);

    long k = 0;
    double travelled = 0.0;
    const auto stepOnce = [&] {
        ++k;
        const float y = view->content->anchoredPosition.y;
        switch (motion) {
            case Motion::drag:  // up and down by 150 px every second
                app.input.pointerMove(onTheText + Vec2(0.0f, 150.0f * std::sin(static_cast<float>(k) * 0.2f)));
                break;
            case Motion::flings:
                if (k % 15 == 0) app.input.pointerDown(onTheText);
                if (k % 15 > 0 && k % 15 < 4)
                    app.input.pointerMove(onTheText + Vec2(0.0f, (k / 15 % 2 ? 1.0f : -1.0f) * 60.0f * (k % 15)));
                if (k % 15 == 4) app.input.pointerUp(pointerPosition(e));
                break;
            case Motion::wheel: app.input.scroll(k / 10 % 2 ? 1.0f : -1.0f); break;
        }
        e.step(frame);
        travelled += std::abs(view->content->anchoredPosition.y - y);
    };
    for (int i = 0; i < 120; ++i) stepOnce();  // every text of the page has been laid out once
    travelled = 0.0;

    const long allocations = bench_alloc::count.load();
    for (auto _ : state) stepOnce();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench_alloc::count.load() - allocations) / frames;
    // How far the content moved per frame on average: not 0, or nothing was scrolled.
    state.counters["units_per_frame"] = travelled / frames;
}

void BM_HelpPageDrag(benchmark::State& state) { runScrolling(state, Motion::drag); }
void BM_HelpPageFlings(benchmark::State& state) { runScrolling(state, Motion::flings); }
void BM_HelpPageWheel(benchmark::State& state) { runScrolling(state, Motion::wheel); }
BENCHMARK(BM_HelpPageDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPageFlings)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HelpPageWheel)->Unit(benchmark::kMicrosecond);

}  // namespace
