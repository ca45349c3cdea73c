// ButtonType: which option an option button stands for. Each type's name, exactly as written
// here, names the option's settings key ("setting_" followed by the name).
#pragma once

#include <string>
#include <string_view>

namespace menu {

enum class ButtonType : int {
    subtitle = 0,
    navigation = 1,
    AutoPlay = 2,
    stationsBar = 3,
    Audio = 4,
    ScaleSlider = 5,
    HeightSlider = 6,
};

inline constexpr ButtonType allButtonTypes[] = {ButtonType::subtitle,    ButtonType::navigation, ButtonType::AutoPlay,
                                                ButtonType::stationsBar, ButtonType::Audio,      ButtonType::ScaleSlider,
                                                ButtonType::HeightSlider};

// The type's name as written in the enumeration ("Audio", "subtitle", ...).
[[nodiscard]] std::string_view buttonTypeName(ButtonType type);

// The settings key of an option type: "setting_" followed by its name, nothing between.
[[nodiscard]] std::string optionSettingsKey(ButtonType type);

}  // namespace menu
