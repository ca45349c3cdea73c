// ResetToggle: the marker on a check mark of the side menu's experience choice. The side menu
// finds the markers below it before its first frame and calls updateToggle on each whenever it
// opens; the refresh changes nothing, so the check marks show what the scene gives them.
#pragma once

#include "platform/engine/component.h"

namespace menu {

enum class ToggleType : int { Experience = 0 };

class ResetToggle final : public engine::Component {
public:
    ToggleType Type = ToggleType::Experience;

    void updateToggle() {}
};

}  // namespace menu
