// The engine's start-up splash: a short branded sequence that plays while the first scene comes
// up: a card in `paperColor` with the app's mark and a bar that shows how far it has played.
//
// begin() starts it from its first frame; each draw() renders one frame of it and advances it
// by that frame's delta; finished() is true before begin() and once `duration` seconds have
// been drawn. A splash that is not drawn does not advance. A splash belongs to the scene it
// began over: once another scene has replaced that one it has finished, whatever it had left to
// play, so it never shows over the content of a later scene (it lies under every UI layer, and
// would show again wherever a later scene leaves the screen uncovered). One splash per engine,
// kept across scene loads on the object "StartupSplash" (of() creates it on first use).
#pragma once

#include <cstdint>

#include "platform/engine/color.h"
#include "platform/engine/component.h"

namespace engine {

class Engine;

class StartupSplash final : public Component {
public:
    // The splash of `engine`, created on first use.
    [[nodiscard]] static StartupSplash& of(Engine& engine);

    // Seconds the splash plays for.
    float duration = 2.0f;
    // The card behind everything, the mark's outline and the bar's played part, the mark's
    // inner plate, and the bar's track.
    Color paperColor{0.97f, 0.97f, 0.95f, 1.0f};
    Color inkColor{0.16f, 0.45f, 0.78f, 1.0f};
    Color accentColor{0.95f, 0.62f, 0.2f, 1.0f};
    Color trackColor{0.85f, 0.85f, 0.85f, 1.0f};

    void begin();
    // Draws the frame of the splash due now and advances it by this frame's delta.
    void draw();
    [[nodiscard]] bool finished() const { return !playing(); }
    [[nodiscard]] bool playing() const;
    [[nodiscard]] float elapsed() const { return elapsed_; }
    [[nodiscard]] std::uint32_t framesDrawn() const { return framesDrawn_; }

private:
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::uint32_t framesDrawn_ = 0;
    // The engine's scene activations when the splash began.
    std::uint64_t begunOver_ = 0;
};

}  // namespace engine
