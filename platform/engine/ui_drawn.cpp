/*
 * Folds the alphas into one before tinting; the tint multiplies alpha too, so a tint alpha of 0.5
 * halves the opacity.
 */
#include "platform/engine/ui_drawn.h"

namespace engine {

Color drawnColor(Color color, const UiGraphic& graphic, const Button* button, float faderAlpha) {
    Color c = color.withAlpha(color.a * graphic.fadeAlpha() * faderAlpha);
    if (button && button->held() && button->interactable) {
        const Color& t = button->pressedTint;
        c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
    }
    return c;
}

}  // namespace engine
