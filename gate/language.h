// How the gate chooses the language of its messages.
//
// Language is the configured choice; DeviceLanguage is what the choice yields for one message,
// evaluated anew every time. AppLanguage reads the stored "Lang" code ("EN", "AR", "GE", "FR");
// an absent or other code, like SystemLanguage, takes the device's system language. The gate
// has texts in Arabic, German and English (and French for the waiting message only); every
// other language uses English.
#pragma once

#include <optional>
#include <string>

namespace gate {

enum class Language { AR = 0, EN = 1, GE = 2, AppLanguage = 3, SystemLanguage = 4 };

enum class DeviceLanguage { Arabic, English, German, French, Other };

// The English language name of the system language ("German", "Arabic", "Japanese" ...).
[[nodiscard]] DeviceLanguage deviceLanguageFromName(const std::string& englishName);

// The display language for a configured choice, the stored "Lang" (if any) and the device's
// system language name.
[[nodiscard]] DeviceLanguage displayLanguage(Language choice, const std::optional<std::string>& storedLang,
                                             const std::string& systemLanguageName);

// The permission dialog's rule: Arabic only for a stored "AR", English otherwise.
[[nodiscard]] DeviceLanguage permissionDialogLanguage(const std::optional<std::string>& storedLang);

}  // namespace gate
