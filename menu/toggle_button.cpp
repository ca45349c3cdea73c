/*
 * Fades a button's graphic to match its stored state, which setIsOn must write before PlayEffect
 * reads it.
 */
#include "menu/toggle_button.h"

namespace menu {

void ToggleButton::setIsOn(bool on) {
    m_isOn = on;
    PlayEffect(false);
}

void ToggleButton::PlayEffect(bool instant) {
    engine::UiGraphic* g = graphic.get();
    if (!g) return;
    g->crossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : fadeSeconds, true);
}

}  // namespace menu
