// Host seams for tests and headless runs: an app host that records what it was asked to do,
// and (from the engine's null host) the seeded random source whose sequence repeats from run to
// run.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/null_host.h"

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

}  // namespace engine
