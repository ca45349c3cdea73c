// The desktop's stand-ins for moving a phone: the keys 1-5 toggle the targets "target-1" ...
// "target-5" between found (tracked) and lost (no pose) in the simulated tracking source, and
// a drag with the right mouse button turns the AR camera (AppSettings::ARCamera) about the
// world's up axis and its own right axis, which moves the view centre. Applied once per frame,
// before the engine's frame, so that frame's input phase sees the new statuses and pose.
#pragma once

#include <cstdint>

#include "platform/engine.h"
#include "platform/tracking/simulated_tracking_source.h"

namespace app {

class DesktopControls {
public:
    static constexpr int targetKeys = 5;
    static constexpr float degreesPerPixel = 0.15f;

    explicit DesktopControls(engine::SimulatedTrackingSource& tracking) : tracking_(tracking) {}

    // `numberKeys`: bit n-1 set for each key n released; `drag`: the right-button drag in
    // pixels, y up.
    void apply(engine::Engine& engine, std::uint32_t numberKeys, engine::Vec2 drag);

private:
    engine::SimulatedTrackingSource& tracking_;
};

}  // namespace app
