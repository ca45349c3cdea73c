// The desktop app host: quitting stops the runner's loop; URLs open with xdg-open, started
// directly (no shell), with the URL as its single argument. In a headless run URLs are only
// logged.
#pragma once

#include <random>

#include "platform/engine/app.h"
#include "platform/engine/log.h"

namespace engine {

class DesktopAppHost final : public AppHost {
public:
    DesktopAppHost(const Log& log, bool headless) : log_(log), headless_(headless) {}
    void quit() override { quit_ = true; }
    [[nodiscard]] bool quitRequested() const override { return quit_; }
    bool openUrl(const std::string& url) override;

private:
    const Log& log_;
    bool headless_;
    bool quit_ = false;
};

class SystemRandom final : public RandomSource {
public:
    SystemRandom() : engine_(std::random_device{}()) {}
    [[nodiscard]] float range(float min, float max) override;

private:
    std::mt19937 engine_;
};

}  // namespace engine
