// The engine the benchmark programs time, on the test host seams (its log kept in memory), made
// as every headless engine is (headless_host.h), with the simulated phone when one is given.
#pragma once

#include <memory>
#include <optional>

#include "platform/backends/desktop/headless_host.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine.h"

namespace bench_support {

struct BenchEngine {
    engine::MemoryLogSink sink;
    engine::RecordingAppHost app;
    engine::SeededRandom random{1};
    std::unique_ptr<engine::Engine> engine;

    // With `phone`, the engine has the simulated phone wired in (headless_host.h).
    explicit BenchEngine(std::optional<engine::HeadlessPhone> phone = std::nullopt) {
        engine::HeadlessHost host;
        host.services.log = &sink;
        host.services.app = &app;
        host.services.random = &random;
        host.phone = std::move(phone);
        engine = engine::makeHeadlessEngine(std::move(host)).engine;
    }
    engine::Engine& operator*() { return *engine; }
    engine::Engine* operator->() { return engine.get(); }
};

}  // namespace bench_support
