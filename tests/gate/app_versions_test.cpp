#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <clocale>
#include <string>

#include "gate/app_versions.h"

using namespace gate;

namespace {

TEST(VersionText, GeneralFormatOfAFloat) {
    struct Case {
        float version;
        const char* text;
    };
    const Case cases[] = {{1.0f, "1"},     {1.10f, "1.1"},    {2.05f, "2.05"},       {1.2f, "1.2"},
                          {0.0f, "0"},     {10.0f, "10"},     {1.2345678f, "1.234568"}, {-1.5f, "-1.5"},
                          {1e-5f, "1E-05"}, {12345678.0f, "1.234568E+07"}};
    for (const Case& c : cases) EXPECT_EQ(versionText(c.version), c.text) << c.version;
}

// A German or French device writes decimals with ",", but the version name never does: the
// text keeps its "." under such a default culture, ICU's and the C library's alike.
TEST(VersionText, KeepsItsPointUnderACultureWithADecimalComma) {
    const icu::Locale saved = icu::Locale::getDefault();
    const std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    UErrorCode status = U_ZERO_ERROR;
    for (const char* culture : {"de_DE", "fr_FR"}) {
        icu::Locale::setDefault(icu::Locale(culture), status);
        // The C library's culture changes only where the machine has it installed.
        (void)std::setlocale(LC_NUMERIC, (std::string(culture) + ".UTF-8").c_str());
        EXPECT_EQ(versionText(2.05f), "2.05") << culture;
        EXPECT_EQ(versionText(1.10f), "1.1") << culture;
        EXPECT_EQ(versionText(1.2345678f), "1.234568") << culture;
    }
    icu::Locale::setDefault(saved, status);
    (void)std::setlocale(LC_NUMERIC, savedNumeric.c_str());
}

TEST(VersionFile, FillsByFieldNameIgnoringOtherKeysAndDefaultingMissingOnesToZero) {
    const VersionFileParse p = parseVersionFile(
        R"({"appVersions":[{"Version":1.2,"Update":1,"Note":"x"},{"Update":3},{"Version":1.1},{"version":9,"update":9},5],"other":1})");
    ASSERT_TRUE(p.file);
    const auto& v = p.file->appVersions;
    ASSERT_EQ(v.size(), 5u);
    EXPECT_FLOAT_EQ(v[0].Version, 1.2f);
    EXPECT_EQ(v[0].Update, 1);
    EXPECT_EQ(v[1].Version, 0.0f);
    EXPECT_EQ(v[1].Update, 3);
    EXPECT_FLOAT_EQ(v[2].Version, 1.1f);
    EXPECT_EQ(v[2].Update, 0);
    EXPECT_EQ(v[3].Version, 0.0f);  // keys are case-sensitive
    EXPECT_EQ(v[4].Update, 0);      // an entry that is not an object reads as zeros
}

TEST(VersionFile, TextsThatAreNotAVersionFileGiveAReason) {
    for (const char* text : {"", "   ", "not json", "[1,2]", "\"text\"", "{}", R"({"appVersions":{}})",
                             R"({"appVersions":[)"}) {
        const VersionFileParse p = parseVersionFile(text);
        EXPECT_FALSE(p.file) << text;
        EXPECT_FALSE(p.error.empty()) << text;
    }
    EXPECT_TRUE(parseVersionFile(R"({"appVersions":[]})").file);
}

}  // namespace
