// Paragraph panels: shaping and wrapping a 2,000-word Arabic text for a 3D text mesh, and
// building and laying out a 40-line paragraph.
#include "paragraph/arabic_wrap.h"
#include "paragraph/pragraph3d.h"
#include "platform/arabic.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"
#include "platform/engine/font.h"

#include <benchmark/benchmark.h>

#include "arabic_text.h"

#include <string>

namespace {

using bench_support::arabicText;
constexpr int kWords = bench_support::arabicWords;

// A log that drops its lines: the wrapper writes one per line break.
struct DropSink final : engine::LogSink {
    void writeLine(std::string_view) override {}
};

void BM_ShapeAndWrapArabic(benchmark::State& state) {
    DropSink sink;
    engine::Log log(&sink);
    engine::FontLibrary fonts(log);
    const engine::Font* font = fonts.addFamily("DejaVu Sans", "DejaVu Sans").font;
    if (!font) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const std::string text = arabicText();
    for (auto _ : state) {
        const std::string shaped = engine::shapeArabic(text);
        std::string wrapped = paragraph::wrapArabicLines(shaped, *font, 160, log);
        benchmark::DoNotOptimize(wrapped);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_ShapeAndWrapArabic)->Unit(benchmark::kMillisecond);

// Builds a 40-line paragraph (close and button plates too), lays every plate out from its
// measured text, then destroys it; each iteration starts from an empty paragraph.
void BM_BuildFortyLineParagraph(benchmark::State& state) {
    DropSink sink;
    engine::FontLibrary fonts(engine::Log{&sink});
    const engine::Font* font = fonts.addFamily("DejaVu Sans", "DejaVu Sans").font;
    if (!font) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    engine::RecordingAppHost app;
    engine::SeededRandom random{1u};
    engine::HeadlessHost host;
    host.services.log = &sink;
    host.services.app = &app;
    host.services.random = &random;
    host.initialDelta = 1.0f / 60.0f;
    const engine::HeadlessEngine made = engine::makeHeadlessEngine(std::move(host));
    engine::Engine& e = *made;
    engine::Shaders::registerShader(paragraph::Pragraph3D::shaderName);

    auto& p = e.createObject("Paragraph").addComponent<paragraph::Pragraph3D>();
    p.font = font;
    p.fontSize = 16;
    p.lineSpace = 0.2f;
    p.textMargin = 0.5f;
    p.close = true;
    p.ok = true;
    p.ButtonTxt = "OK";
    for (int i = 0; i < 40; ++i) p.lines.push_back("Line " + std::to_string(i) + " of the paragraph text");
    e.step(1.0f / 60.0f);  // init

    for (auto _ : state) {
        p.create();
        benchmark::DoNotOptimize(p.PragraphSize);
        state.PauseTiming();
        for (const auto& o : *p.createdObjs)
            if (o) e.destroyNow(*o.get());
        p.createdObjs->clear();
        e.step(1.0f / 60.0f);  // releases the destroyed objects
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 42);
}
BENCHMARK(BM_BuildFortyLineParagraph)->Unit(benchmark::kMicrosecond);

}  // namespace
