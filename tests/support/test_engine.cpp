/*
 * Builds headless engines for tests and steps them by a fixed delta. The log, app host and random
 * source belong to TestEngine and are lent to the engine by address, so they live on through a
 * restart with their state.
 */
#include "support/test_engine.h"

#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/backends/desktop/headless_host.h"

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    for (;;) {
        path_ = std::filesystem::temp_directory_path() / ("arc-test-" + std::to_string(rd()));
        // False means the name was taken, so another number is drawn; other errors throw.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

TestEngine::TestEngine(TestEngineOptions options) : delta_(options.delta) {
    if (!options.configDir.empty()) {
        configDir_ = options.configDir;
    } else if (options.persistentSettings) {
        temp_ = std::make_unique<TempDir>();
        configDir_ = temp_->path();
    }
    build();
}

void TestEngine::build() {
    engine::HeadlessHost host;
    host.services.log = &log;
    host.services.app = &app;
    host.services.random = &random;
    host.services.configDir = configDir_;
    host.initialDelta = delta_;
    engine_ = engine::makeHeadlessEngine(std::move(host)).engine;
}

void TestEngine::restart() {
    engine_.reset();
    build();
}

void TestEngine::step(int n) {
    for (int i = 0; i < n; ++i) engine_->step(delta_);
}

// Rounds to the nearest whole frame: 0.5 s at 1/60 s is 30 frames.
void TestEngine::stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds / delta_))); }

}  // namespace testing_support
