/*
 * Names each option type through a switch and builds its settings key from that name, so changing
 * a spelling here changes the key under which stored choices are looked up.
 */
#include "menu/button_type.h"

namespace menu {

std::string_view buttonTypeName(ButtonType type) {
    switch (type) {
        case ButtonType::subtitle: return "subtitle";
        case ButtonType::navigation: return "navigation";
        case ButtonType::AutoPlay: return "AutoPlay";
        case ButtonType::stationsBar: return "stationsBar";
        case ButtonType::Audio: return "Audio";
        case ButtonType::ScaleSlider: return "ScaleSlider";
        case ButtonType::HeightSlider: return "HeightSlider";
    }
    // Reached only by a value outside the enumeration.
    return "unknown";
}

std::string optionSettingsKey(ButtonType type) {
    std::string key = "setting_";
    key += buttonTypeName(type);
    return key;
}

}  // namespace menu
