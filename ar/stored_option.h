// An option of the settings page as the AR view reads it at scene load: the stored "True" or
// "False" under its key, letter case and surrounding blanks aside; `fallback` when the key is
// absent or holds anything else (the option button reports such a value when it reads it).
#pragma once

#include <string>

#include "platform/engine.h"

namespace ar {

[[nodiscard]] bool storedOption(const engine::SettingsStore& store, const std::string& key, bool fallback);

}  // namespace ar
