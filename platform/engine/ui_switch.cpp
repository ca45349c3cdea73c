/*
 * Computes a switch's track and knob geometry and its track colour from the component's fields,
 * changing none of them.
 */
#include "platform/engine/ui_switch.h"

#include <algorithm>

namespace engine {

UiSwitch::Layout UiSwitch::layout(Vec2 rectMin, Vec2 rectSize) const {
    Layout l;
    const Vec2 size = glm::min(trackSize, rectSize);
    const float midY = rectMin.y + rectSize.y * 0.5f;
    const float left = mirrored ? rectMin.x + inset : rectMin.x + rectSize.x - inset - size.x;
    l.trackMin = {left, midY - size.y * 0.5f};
    l.trackMax = {left + size.x, midY + size.y * 0.5f};
    const float r = size.y * 0.5f;
    // The margin is 6 units, less on small tracks: r = 32 gives 26, r = 10 gives 7.
    l.knobRadius = std::max(r - 6.0f, r * 0.7f);
    // Mirroring swaps the ends: on and mirrored puts the knob left.
    const bool atRight = on != mirrored;
    l.knobCentre = {atRight ? l.trackMax.x - r : l.trackMin.x + r, midY};
    return l;
}

Color UiSwitch::trackColor(Color imageColor) const {
    const Color& t = on ? onTint : offTint;
    return {imageColor.r * t.r, imageColor.g * t.g, imageColor.b * t.b, imageColor.a * t.a};
}

}  // namespace engine
