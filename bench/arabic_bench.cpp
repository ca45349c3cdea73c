// Shaping a 2,000-word Arabic text and measuring its words: the plain baseline sums every
// character's advance at the font's own size; the wrapper's own measure sets each word as it is
// drawn (HarfBuzz: kerning, marks on their letters), in the stand-in face and in the default
// text face with its Arabic face.
#include "platform/arabic.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/font.h"
#include "platform/engine/text_setting.h"
#include "platform/engine/utf8.h"

#include <benchmark/benchmark.h>

#include "arabic_text.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace {

using bench_support::arabicText;
constexpr int kWords = bench_support::arabicWords;

// Sum of the word widths in pixels; spaces do not count, as in the wrapper.
long sumWordAdvances(std::string_view shaped, const engine::Font& font) {
    long total = 0;
    for (const engine::Utf8Char c : engine::utf8Characters(shaped))
        if (c.codePoint != U' ') total += font.advance(c.codePoint);
    return total;
}

const engine::Font* dejaVu(engine::FontLibrary& library) {
    return library.addFamily("body", "DejaVu Sans").font;
}

void BM_ShapeArabic(benchmark::State& state) {
    const std::string text = arabicText();
    for (auto _ : state) {
        std::string shaped = engine::shapeArabic(text);
        benchmark::DoNotOptimize(shaped);
    }
    state.SetItemsProcessed(state.iterations() * kWords);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ShapeArabic)->Unit(benchmark::kMicrosecond);

void BM_SumAdvances(benchmark::State& state) {
    engine::FontLibrary library;
    const engine::Font* font = dejaVu(library);
    if (!font) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const std::string shaped = engine::shapeArabic(arabicText());
    for (auto _ : state) benchmark::DoNotOptimize(sumWordAdvances(shaped, *font));
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_SumAdvances)->Unit(benchmark::kMicrosecond);

void BM_ShapeAndSumAdvances(benchmark::State& state) {
    engine::FontLibrary library;
    const engine::Font* font = dejaVu(library);
    if (!font) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const std::string text = arabicText();
    for (auto _ : state) {
        const std::string shaped = engine::shapeArabic(text);
        benchmark::DoNotOptimize(sumWordAdvances(shaped, *font));
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_ShapeAndSumAdvances)->Unit(benchmark::kMicrosecond);

// Each word set as the text mesh draws it, the way the paragraph wrap measures it.
long sumSetWidths(std::string_view shaped, const engine::Font& font) {
    long total = 0;
    std::size_t begin = 0;
    while (begin <= shaped.size()) {
        std::size_t end = shaped.find(' ', begin);
        if (end == std::string_view::npos) end = shaped.size();
        total += std::lround(engine::lineWidth(shaped.substr(begin, end - begin), font, font.pixelSize()));
        begin = end + 1;
    }
    return total;
}

void setWordWidths(benchmark::State& state, const engine::Font* font) {
    if (!font) {
        state.SkipWithError("the face is not installed");
        return;
    }
    const std::string shaped = engine::shapeArabic(arabicText());
    for (auto _ : state) benchmark::DoNotOptimize(sumSetWidths(shaped, *font));
    state.SetItemsProcessed(state.iterations() * kWords);
}

void BM_SetWordWidths(benchmark::State& state) {
    engine::FontLibrary library;
    setWordWidths(state, dejaVu(library));
}
BENCHMARK(BM_SetWordWidths)->Unit(benchmark::kMicrosecond);

void BM_SetWordWidthsDefaultFace(benchmark::State& state) {
    engine::FontLibrary library;
    setWordWidths(state, engine::addDefaultFaces(library));
}
BENCHMARK(BM_SetWordWidthsDefaultFace)->Unit(benchmark::kMicrosecond);

// The first measurement of each character reads the font file; this is the cost a fresh font
// pays once.
void BM_SumAdvancesColdCache(benchmark::State& state) {
    const std::string shaped = engine::shapeArabic(arabicText());
    for (auto _ : state) {
        state.PauseTiming();  // loading and closing the font are not part of the measurement
        auto library = std::make_unique<engine::FontLibrary>();
        const engine::Font* font = dejaVu(*library);
        if (!font) {
            state.SkipWithError("DejaVu Sans is not installed");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(sumWordAdvances(shaped, *font));
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_SumAdvancesColdCache)->Unit(benchmark::kMicrosecond);

}  // namespace
