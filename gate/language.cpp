/*
 * Maps a configured choice, a stored code or a system language name to the language of a message.
 * The functions keep no state, so a changed setting shows at the next call.
 */
#include "gate/language.h"

namespace gate {

// Matching is exact and case-sensitive: "German" gives German, "german" gives Other.
DeviceLanguage deviceLanguageFromName(const std::string& englishName) {
    if (englishName == "Arabic") return DeviceLanguage::Arabic;
    if (englishName == "English") return DeviceLanguage::English;
    if (englishName == "German") return DeviceLanguage::German;
    if (englishName == "French") return DeviceLanguage::French;
    return DeviceLanguage::Other;
}

DeviceLanguage displayLanguage(Language choice, const std::optional<std::string>& storedLang,
                               const std::string& systemLanguageName) {
    switch (choice) {
        case Language::EN: return DeviceLanguage::English;
        case Language::AR: return DeviceLanguage::Arabic;
        case Language::GE: return DeviceLanguage::German;
        case Language::AppLanguage:
            // A code that matches none of these, such as "en", leaves the switch just as an absent
            // one does and falls to the system language.
            if (storedLang) {
                if (*storedLang == "EN") return DeviceLanguage::English;
                if (*storedLang == "AR") return DeviceLanguage::Arabic;
                if (*storedLang == "GE") return DeviceLanguage::German;
                if (*storedLang == "FR") return DeviceLanguage::French;
            }
            break;
        case Language::SystemLanguage: break;
    }
    return deviceLanguageFromName(systemLanguageName);
}

// The device's language plays no part: with nothing stored, an Arabic device still gets English.
DeviceLanguage permissionDialogLanguage(const std::optional<std::string>& storedLang) {
    return storedLang && *storedLang == "AR" ? DeviceLanguage::Arabic : DeviceLanguage::English;
}

}  // namespace gate
