// Cost of date-time text: with a kept culture format, and one-off (which loads the culture's
// patterns each time).
#include "platform/engine/culture_time.h"

#include <benchmark/benchmark.h>

namespace {

const engine::LocalDateTime sample = *engine::LocalDateTime::fromFields(2026, 12, 23, 14, 5, 9);

void formatAndParseKept(benchmark::State& state) {
    const engine::CultureDateTimeFormat format("en_US");
    for (auto _ : state) benchmark::DoNotOptimize(format.parse(format.format(sample)));
}
BENCHMARK(formatAndParseKept);

void formatAndParseOneOff(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::parseDateTime(engine::formatDateTime(sample, "de_DE"), "de_DE"));
}
BENCHMARK(formatAndParseOneOff);

}  // namespace
