// ToggleButton: a UI button with an on/off state that its graphic shows. Writing isOn stores
// the state and cross-fades the graphic's alpha to 1 (on) or 0 (off) over 0.1 s, at the pace
// of real time whatever the engine's time scale. Without a graphic only the state changes.
// Clicks follow the button's own rules; the state changes only through setIsOn, which scene
// controls are bound to.
#pragma once

#include "platform/engine/button.h"
#include "platform/engine/entity.h"
#include "platform/engine/ui.h"

namespace menu {

class ToggleButton final : public engine::Button {
public:
    static constexpr float fadeSeconds = 0.1f;

    // --- set in the scene ---
    // The graphic that shows the state; may be absent.
    engine::Ref<engine::UiGraphic> graphic;

    [[nodiscard]] bool isOn() const { return m_isOn; }
    void setIsOn(bool on);

private:
    // Cross-fades the graphic to the state, over fadeSeconds or, when instant, at once.
    void PlayEffect(bool instant);

    bool m_isOn = false;
};

}  // namespace menu
