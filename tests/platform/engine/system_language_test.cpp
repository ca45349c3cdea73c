/*
 * Checks the English language name derived from a locale identifier, first directly and then
 * through the two sources that supply the locale: a fixed one and ICU's default.
 */
#include "platform/engine/system_language.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

namespace engine {
namespace {

TEST(SystemLanguage, EnglishNameOfALocalesLanguage) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // Region, script and variant make no difference to the name. An empty, undetermined or
    // unassigned language gives "Unknown", not an empty name or the code itself.
    const Case cases[] = {
        {"en_US", "English"}, {"en_US_POSIX", "English"}, {"de_DE", "German"},
        {"de_AT", "German"},  {"ar", "Arabic"},           {"ar_EG", "Arabic"},
        {"fr_FR", "French"},  {"es", "Spanish"},          {"zh_Hans_CN", "Chinese"},
        {"", "Unknown"},      {"und", "Unknown"},         {"xx", "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(englishLanguageName(c.locale), c.name);
    }
}

TEST(SystemLanguage, FixedSourceAnswersItsOverride) {
    FixedSystemLanguage language("ar_SA");
    // Asked through the base class, so a later setLocale must show in the next answer.
    const SystemLanguage& seam = language;
    EXPECT_EQ(seam.languageName(), "Arabic");
    language.setLocale("fr_CA");
    EXPECT_EQ(seam.languageName(), "French");
}

TEST(SystemLanguage, IcuSourceFollowsTheDefaultLocale) {
    // ICU's default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    ASSERT_TRUE(U_SUCCESS(status));
    const std::string german = IcuSystemLanguage().languageName();
    icu::Locale::setDefault(icu::Locale("ar_EG"), status);
    const std::string arabic = IcuSystemLanguage().languageName();
    icu::Locale::setDefault(saved, status);
    EXPECT_EQ(german, "German");
    EXPECT_EQ(arabic, "Arabic");
}

}  // namespace
}  // namespace engine
