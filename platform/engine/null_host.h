// What an engine stands on when its caller gives it no app host or no random source (the
// hosts a program picks live in platform/backends/). The null app host remembers that the app
// was asked to end and opens no URL; the seeded random source draws the same sequence on every
// run, so an engine built without a host behaves the same each time.
#pragma once

#include <random>
#include <string>

#include "platform/engine/app.h"

namespace engine {

class NullAppHost final : public AppHost {
public:
    void quit() override { quit_ = true; }
    [[nodiscard]] bool quitRequested() const override { return quit_; }
    // There is no opener to start, so every URL fails to open.
    bool openUrl(const std::string&) override { return false; }

private:
    bool quit_ = false;
};

// Uniform floats from a seed: the same seed gives the same sequence. Tests and headless runs
// use it too, wherever a run must repeat.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    [[nodiscard]] float range(float min, float max) override;

private:
    std::mt19937 engine_;
};

}  // namespace engine
