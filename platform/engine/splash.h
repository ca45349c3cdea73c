// The engine's start-up splash: a short branded sequence that plays over everything while the
// first scene comes up.
//
// begin() starts it from its first frame; each draw() renders one frame of it and advances it
// by that frame's delta; finished() is true before begin() and once `duration` seconds have
// been drawn. A splash that is not drawn does not advance. One splash per engine, kept across
// scene loads on the object "StartupSplash" (of() creates it on first use).
#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace engine {

class Engine;

class StartupSplash final : public Component {
public:
    // The splash of `engine`, created on first use.
    [[nodiscard]] static StartupSplash& of(Engine& engine);

    // Seconds the splash plays for.
    float duration = 2.0f;

    void begin();
    // Draws the frame of the splash due now and advances it by this frame's delta.
    void draw();
    [[nodiscard]] bool finished() const { return !playing_; }
    [[nodiscard]] bool playing() const { return playing_; }
    [[nodiscard]] float elapsed() const { return elapsed_; }
    [[nodiscard]] std::uint32_t framesDrawn() const { return framesDrawn_; }

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::uint32_t framesDrawn_ = 0;
};

}  // namespace engine
