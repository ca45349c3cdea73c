// The colour in which the renderer draws a UI graphic, written once so that the renderer and
// the tests agree: the graphic's colour with its alpha multiplied by its cross-fade alpha and
// by the alpha of its group faders, then tinted by the pressed tint of a button on the same
// object while that button is held and interactable.
#pragma once

#include "platform/engine/button.h"
#include "platform/engine/ui.h"

namespace engine {

[[nodiscard]] Color drawnColor(Color color, const UiGraphic& graphic, const Button* button, float faderAlpha);

}  // namespace engine
