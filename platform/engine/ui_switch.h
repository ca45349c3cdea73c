// UiSwitch: shows the UiImage of its object as an on/off switch, a rounded track with a round
// knob, standing at the end of the object's rectangle (the right end; the left when mirrored),
// over a rounded row of rowColor that fills the rectangle. The control that owns the state
// writes `on`; the renderer reads it and never changes it. The knob stands at the track's
// right end while on and at its left end while off (swapped when mirrored).
//
// The track's colour is the image's colour times the tint of the state (onTint while on,
// offTint while off), so whatever sets the image's colour still shows on the track.
#pragma once

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class UiSwitch final : public Component {
public:
    bool on = false;
    bool mirrored = false;
    // In the layer's units.
    Vec2 trackSize{112.0f, 64.0f};
    float inset = 24.0f;
    float rowRadius = 0.0f;
    Color rowColor = Color::clear;
    Color onTint = Color::white;
    Color offTint = Color::white;
    Color knobColor = Color::white;

    struct Layout {
        Vec2 trackMin{0.0f};
        Vec2 trackMax{0.0f};
        Vec2 knobCentre{0.0f};
        float knobRadius = 0.0f;
    };
    // Where the track and the knob lie in a rectangle whose lower left corner is rectMin.
    [[nodiscard]] Layout layout(Vec2 rectMin, Vec2 rectSize) const;
    // The track's colour for an image of `imageColor`.
    [[nodiscard]] Color trackColor(Color imageColor) const;
};

}  // namespace engine
