// ResetToggle: the marker on a check mark of the side menu's experience choice. The side menu
// finds the markers below it before its first frame and calls updateToggle on each whenever it
// opens and whenever the experience is switched: the check mark's object is shown when the
// entry's choice is the one in force (shell::ExperienceChoice) and hidden otherwise.
#pragma once

#include "platform/engine/component.h"

namespace menu {

enum class ToggleType : int { Experience = 0 };

class ResetToggle final : public engine::Component {
public:
    ToggleType Type = ToggleType::Experience;
    // The experience the entry chooses, as switchExperience takes it: 0 free, any other guided.
    int choice = 1;

    void updateToggle();
};

}  // namespace menu
