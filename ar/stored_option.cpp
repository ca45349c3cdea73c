/*
 * Trims and lowercases a copy of the stored text, then compares it whole: " TRUE " is on, "true1"
 * gives the fallback.
 */
#include "ar/stored_option.h"

#include <algorithm>
#include <cctype>

namespace ar {

bool storedOption(const engine::SettingsStore& store, const std::string& key, bool fallback) {
    const std::optional<std::string> stored = store.find(key);
    if (!stored) return fallback;
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto first = std::find_if_not(stored->begin(), stored->end(), blank);
    // The backward search stops at first, so a value of blanks alone leaves an empty range and
    // gives the fallback.
    const auto last = std::find_if_not(stored->rbegin(), std::make_reverse_iterator(first), blank).base();
    std::string value(first, last);
    std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (value == "true") return true;
    if (value == "false") return false;
    return fallback;
}

}  // namespace ar
