/*
 * Both public queries build an icu::Locale and hand it to languageNameOf, which asks ICU for the
 * English display name and falls back to unknownLanguageName.
 */
#include "platform/engine/system_language.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values other than EOF, which a plain char
               // can hold for bytes above 127.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string languageNameOf(const icu::Locale& locale) {
    const std::string_view code = locale.getLanguage();
    if (code.empty() || code == "und") return std::string(unknownLanguageName);
    icu::UnicodeString name;
    locale.getDisplayLanguage(icu::Locale::getEnglish(), name);
    std::string out;
    name.toUTF8String(out);
    // ICU echoes the code back when it has no name for it.
    if (out.empty() || equalsIgnoringCase(out, code)) return std::string(unknownLanguageName);
    return out;
}

}  // namespace

std::string englishLanguageName(std::string_view localeId) {
    // A string_view need not end in a zero byte, and icu::Locale reads a C string, hence the copy.
    return languageNameOf(icu::Locale(std::string(localeId).c_str()));
}

std::string IcuSystemLanguage::languageName() const { return languageNameOf(icu::Locale::getDefault()); }

}  // namespace engine
