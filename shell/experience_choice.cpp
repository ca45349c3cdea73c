/*
 * Keeps the tour choice in one process-wide flag and its stored text in step, with reading more
 * lenient than writing.
 */
#include "shell/experience_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "shell/app_settings.h"

namespace shell {

void ExperienceChoice::read(const engine::SettingsStore& store) {
    std::string value = store.getString(AppSettings::guidedKey, "");
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Blanks around the word are ignored, so " TRUE\n" counts as guided while "1" does not. An
    // all-blank value gives npos, which must be ruled out before substr, as substr throws on it.
    const auto first = value.find_first_not_of(" \t\r\n");
    const auto last = value.find_last_not_of(" \t\r\n");
    guided = first != std::string::npos && value.substr(first, last - first + 1) == "true";
}

void ExperienceChoice::choose(engine::SettingsStore& store, bool isGuided) {
    guided = isGuided;
    store.setString(AppSettings::guidedKey, isGuided ? "True" : "False");
}

}  // namespace shell
