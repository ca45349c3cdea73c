// OptionButton: one on/off option of the side menu's settings page, kept in the settings store
// under "setting_" followed by its type's name, as "True" or "False". It shows its state on the
// button's image (opaque white when on, the shared off-colour grey when off) or, on a slider
// option, as the slider's value (1 or 0), flips it when clicked and tells the interface
// handler's option menu (shell::ContentLinks::optionMenu) about each click.
//
// Order of things:
//   creation: the button and the slider on the same object are looked up, the shared
//     off-colour is set, and the state is read; then, as on every later enabling, it is read
//     again. The store is the authority: an option on a page shown again always shows the
//     stored value.
//   readState: a stored value is read back (letter case and surrounding blanks ignored) and
//     logged as "setting_NAME : True" or "... : False"; with no key, the current isOn is
//     stored and saved. Then the state is shown.
//   onClick: "OptionButton is Clicked" is logged, the state flips and is shown, the option
//     menu is told (when one is registered), and the new state is stored and saved.
//   shown as a switch: a UiSwitch on the same object stands on while isOn, off while not, at
//     every showing of the state, so its knob follows isOn.
//   a slider's value that crosses the middle of its range to the side that isOn is not on is
//     one click (onClick), from a drag or from anything else that sets it; the click sets the
//     slider to the new state's end, so a drag across the middle clicks once.
// A stored value other than True or False is left in the store untouched: isOn keeps its value
// and one log line names the key and the value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menu/button_type.h"
#include "platform/engine.h"
#include "platform/engine/button.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_switch.h"
#include "shell/content_links.h"

namespace menu {

class OptionButton final : public engine::Component, public shell::OptionButtonLink {
public:
    // The colour of an option that is off, shared by every option and set at each creation.
    static constexpr engine::Color offColor{0.72f, 0.72f, 0.72f, 1.0f};

    // --- set in the scene ---
    bool isOn = true;
    ButtonType type = ButtonType::subtitle;

    // --- found at creation on the same object ---
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Slider> slider;

    void onClick();
    void readState();
    void saveState();
    // The button's image: opaque white when on (the off-colour plus white, saturated), the
    // off-colour when off. Nothing without an image.
    void switchButtonColor();

    [[nodiscard]] std::string key() const { return optionSettingsKey(type); }
    [[nodiscard]] static const engine::Color& sharedOffColor() { return color; }

    std::string_view optionType() const override { return buttonTypeName(type); }
    bool optionIsOn() const override { return isOn; }

protected:
    void onCreated() override;
    void onEnabled() override;

private:
    void showState();

    static inline engine::Color color = offColor;
};

// A stored option value read as a boolean: "true" or "false" in any letter case, with blanks
// around it; nullopt for anything else.
[[nodiscard]] std::optional<bool> parseStoredBool(std::string_view text);

}  // namespace menu
