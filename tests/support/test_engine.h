// A self-contained engine for one test: its own log, app host, random source and (when asked
// for) a private config directory that is removed afterwards. Frames are stepped with a fixed
// delta; nothing waits for wall-clock time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/test/test_host.h"
#include "platform/engine.h"

namespace testing_support {

// A fresh directory under the system's temporary directory, removed when this goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct TestEngineOptions {
    bool persistentSettings = false;  // back the store with a file in a private directory
    std::filesystem::path configDir;  // use this directory instead (kept after the test)
    float delta = 1.0f / 60.0f;
};

class TestEngine {
public:
    explicit TestEngine(TestEngineOptions options = {});

    engine::Engine& operator*() { return *engine_; }
    engine::Engine* operator->() { return engine_.get(); }
    engine::Engine& get() { return *engine_; }

    // Runs n frames with the fixed delta.
    void step(int n = 1);
    void stepSeconds(float seconds);
    [[nodiscard]] float delta() const { return delta_; }
    void setDelta(float d) { delta_ = d; }

    engine::MemoryLogSink log;
    engine::RecordingAppHost app;
    engine::SeededRandom random{7u};
    [[nodiscard]] const std::filesystem::path& configDir() const { return configDir_; }

    // Destroys the engine and builds a new one over the same config directory, as a process
    // restart would.
    void restart();

private:
    void build();
    std::unique_ptr<TempDir> temp_;
    std::filesystem::path configDir_;
    float delta_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
