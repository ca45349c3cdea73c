// Input from the window: SDL's mouse, finger, wheel and key events become the engine's input.
//
// The window's events go into a scripted input source (input.h) that a demo script may drive
// as well, so both share one touch tracker and one primary pointer; collect() hands over what
// that source gathered. Positions are turned into drawable pixels with the origin at the
// bottom-left corner.
//   - The left mouse button is the mouse of the touch tracker; mouse events that SDL makes up
//     from fingers are ignored, the fingers themselves become touches.
//   - The wheel is the scroll axis, > 0 away from the user.
//   - Released keys A-Z, Escape, Space, Return and Backspace become key releases.
//   - Desktop controls, which the engine never sees: a drag with the right button (its
//     movement in pixels, y up, taken with takeCameraDrag) and releases of the keys 1-9
//     (takeNumberKeys: bit n-1 for key n).
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include <SDL.h>

#include "platform/engine/input.h"

namespace engine {

class SdlInputSource final : public InputSource {
public:
    explicit SdlInputSource(ScriptedInputSource& sink) : sink_(sink) {}

    // `pixelsPerPoint`: drawable pixels per window coordinate; `drawable`: the drawable size.
    void handle(const SDL_Event& event, float pixelsPerPoint, Vec2 drawable);
    void collect(InputSnapshot& into, const FrameTime& time) override { sink_.collect(into, time); }

    [[nodiscard]] Vec2 takeCameraDrag() { return std::exchange(cameraDrag_, Vec2(0.0f)); }
    [[nodiscard]] std::uint32_t takeNumberKeys() { return std::exchange(numberKeys_, 0u); }

private:
    [[nodiscard]] int fingerId(SDL_FingerID id);

    ScriptedInputSource& sink_;
    Vec2 cameraDrag_{0.0f};
    std::uint32_t numberKeys_ = 0;
    bool rightHeld_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextFinger_ = 0;
};

}  // namespace engine
