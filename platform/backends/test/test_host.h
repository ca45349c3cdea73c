// Host seams for tests and headless runs: an app host that records what it was asked to do,
// and a seeded random source whose sequence repeats from run to run.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "platform/engine/app.h"

namespace engine {

class RecordingAppHost final : public AppHost {
public:
    void quit() override { ++quitCalls_; }
    [[nodiscard]] bool quitRequested() const override { return quitCalls_ > 0; }
    bool openUrl(const std::string& url) override {
        openedUrls_.push_back(url);
        return true;
    }
    [[nodiscard]] int quitCalls() const { return quitCalls_; }
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    int quitCalls_ = 0;
    std::vector<std::string> openedUrls_;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    [[nodiscard]] float range(float min, float max) override;

private:
    std::mt19937 engine_;
};

}  // namespace engine
