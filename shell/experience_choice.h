// The experience chosen in the side menu: the guided tour or free exploration. The choice is
// kept here, apart from AppSettings::Guidance (which only picks the scene name to load), and
// stored under AppSettings::guidedKey ("setting_Guided") as "True" or "False"; absent or unreadable counts as free.
#pragma once

#include "platform/engine.h"

namespace shell {

struct ExperienceChoice {
    // True: the guided tour; false: explore freely (the behaviour without a tour).
    static inline bool guided = false;

    // Takes the stored choice into `guided`.
    static void read(const engine::SettingsStore& store);
    // Sets `guided` and stores it.
    static void choose(engine::SettingsStore& store, bool isGuided);
};

}  // namespace shell
