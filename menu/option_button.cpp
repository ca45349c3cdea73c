/*
 * Keeps one on/off option in step between isOn, the settings store and what is drawn. Reading runs
 * from the store to isOn to the display; a click runs from isOn to the display, then the option
 * menu, then the store. A slider joins the same click path through its value listener.
 */
#include "menu/option_button.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log_escape.h"

namespace menu {

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

bool sameLetters(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters from b as a has. The
    // casts keep tolower defined for negative chars.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// For example, " TRUE " gives true, while "1" gives nullopt.
std::optional<bool> parseStoredBool(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (sameLetters(text, "true")) return true;
    if (sameLetters(text, "false")) return false;
    return std::nullopt;
}

void OptionButton::onCreated() {
    button = getComponent<engine::Button>();
    slider = getComponent<engine::Slider>();
    color = offColor;
    readState();
    // Added after readState, so showing the stored state at creation cannot count as a click.
    if (engine::Slider* s = slider.get()) {
        s->addValueChangedListener([self = engine::Ref<OptionButton>(this)](float value) {
            OptionButton* option = self.get();
            if (!option || !option->slider) return;
            const engine::Slider& at = *option->slider;
            // On a range of 0 to 1 the middle is 0.5: dragging an off option to 0.6 clicks once.
            // onClick flips isOn before it sets the slider to 1, so that new value already agrees
            // and causes no second click.
            if ((value >= (at.minValue() + at.maxValue()) * 0.5f) != option->isOn) option->onClick();
        });
    }
}

void OptionButton::onEnabled() { readState(); }

void OptionButton::readState() {
    engine::SettingsStore& store = engine().settings();
    const std::string k = key();
    if (const std::optional<std::string> stored = store.find(k)) {
        if (const std::optional<bool> value = parseStoredBool(*stored)) {
            isOn = *value;
            engine().log().write(k + " : " + boolText(isOn));
        } else {
            engine().log().write("Stored option '" + k + "' is '" + engine::escapeForLog(*stored) +
                                 "', not True or False; keeping " + boolText(isOn) + ".");
        }
    } else {
        saveState();
    }
    showState();
}

void OptionButton::onClick() {
    engine().log().write("OptionButton is Clicked");
    isOn = !isOn;
    showState();
    // The menu sees the new isOn here, while the store keeps the old value until saveState.
    if (shell::OptionMenuLink* menu = shell::ContentLinks::optionMenu.get()) menu->OptionMenu(*this);
    saveState();
}

void OptionButton::showState() {
    if (auto* look = getComponent<engine::UiSwitch>()) look->on = isOn;
    if (button) {
        switchButtonColor();
    } else if (engine::Slider* s = slider.get()) {
        s->setValue(isOn ? 1.0f : 0.0f);
    }
}

void OptionButton::switchButtonColor() {
    auto* image = getComponent<engine::UiImage>();
    if (!image) return;
    image->color = isOn ? engine::Color::white : color;
}

void OptionButton::saveState() {
    engine().settings().setString(key(), boolText(isOn));
    engine().settings().save();
}

}  // namespace menu
