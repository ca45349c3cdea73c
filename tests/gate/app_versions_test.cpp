/*
 * Turns float versions into text and JSON version files into entries, and compares both with
 * tables of expected results. A parse yields either a file or an error text. Within a file, an
 * entry carries a problem text beside each of its two values, so one bad value does not sink the
 * rest. The culture test changes process-wide locale settings and must put them back.
 */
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
    // Seven significant digits are kept and trailing zeros dropped: the float nearest 1.10 is
    // about 1.10000002, which gives 1.1. Very small or large values switch to an exponent of two
    // digits, so 12345678 becomes 1.234568E+07.
    const Case cases[] = {{1.0f, "1"},     {1.10f, "1.1"},    {2.05f, "2.05"},       {1.2f, "1.2"},
                          {0.0f, "0"},     {10.0f, "10"},     {1.2345678f, "1.234568"}, {-1.5f, "-1.5"},
                          {1e-5f, "1E-05"}, {12345678.0f, "1.234568E+07"}};
    for (const Case& c : cases) EXPECT_EQ(versionText(c.version), c.text) << c.version;
}

// A German or French device writes decimals with ",", but the version name never does: the
// text keeps its "." under such a default culture, ICU's and the C library's alike.
TEST(VersionText, KeepsItsPointUnderACultureWithADecimalComma) {
    const icu::Locale saved = icu::Locale::getDefault();
    // Passing nullptr only reads the current name. It is copied because a later setlocale call may
    // overwrite the returned buffer.
    const std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
    UErrorCode status = U_ZERO_ERROR;
    for (const char* culture : {"de_DE", "fr_FR"}) {
        icu::Locale::setDefault(icu::Locale(culture), status);
        // The C library's culture changes only where the machine has it installed.
        (void)std::setlocale(LC_NUMERIC, (std::string(culture) + ".UTF-8").c_str());
        // EXPECT lets the loop go on after a mismatch, so the restoring calls below still run; a
        // failed ASSERT would return before them.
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
    // The joined text is empty just when both problems are. Index 4 is left out because that entry
    // is not an object.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(v[i].versionProblem + v[i].updateProblem, "") << i;
    EXPECT_EQ(v[4].versionProblem, "the entry is 5, not an object");
}

// Only a missing value reads as 0; one that is present but unusable says why, with its value.
TEST(VersionFile, PresentButUnusableValuesCarryTheirReason) {
    struct Case {
        const char* entry;
        const char* versionProblem;
        const char* updateProblem;
    };
    // The integer limits are tested from both sides: 2147483647 and -2147483648 pass, one step
    // beyond either fails. 2.0 fails although it is whole. 1e39 exceeds the largest float, about
    // 3.4e38. The control character must come back as visible escape text.
    const Case cases[] = {
        {R"({"Version":1.2,"Update":2.0})", "", R"("Update" is 2.0, not a 32-bit integer)"},
        {R"({"Version":1.2,"Update":"2"})", "", R"("Update" is "2", not a 32-bit integer)"},
        {R"({"Version":1.2,"Update":1e20})", "", R"("Update" is 1e+20, not a 32-bit integer)"},
        {R"({"Version":1.2,"Update":2147483648})", "", R"("Update" is 2147483648, not a 32-bit integer)"},
        {R"({"Version":1.2,"Update":-2147483649})", "", R"("Update" is -2147483649, not a 32-bit integer)"},
        {R"({"Version":1.2,"Update":null})", "", R"("Update" is null, not a 32-bit integer)"},
        {R"({"Version":1.2,"Update":[2]})", "", R"("Update" is an array, not a 32-bit integer)"},
        {R"({"Version":"1.2","Update":0})", R"("Version" is "1.2", not a number in the range of a 32-bit float)", ""},
        {R"({"Version":1e39,"Update":0})", R"("Version" is 1e+39, not a number in the range of a 32-bit float)", ""},
        {R"({"Version":{},"Update":0})", R"("Version" is an object, not a number in the range of a 32-bit float)", ""},
        {R"({"Version":"\u001b[2J","Update":0})",
         R"("Version" is "\\u001b[2J", not a number in the range of a 32-bit float)", ""},
        {R"({"Version":1.2,"Update":2147483647})", "", ""},
        {R"({"Version":1.2,"Update":-2147483648})", "", ""},
        {R"({"Version":3,"Update":-1})", "", ""},
    };
    for (const Case& c : cases) {
        const VersionFileParse p = parseVersionFile(std::string(R"({"appVersions":[)") + c.entry + "]}");
        ASSERT_TRUE(p.file) << c.entry;
        const AppVersion& v = p.file->appVersions.at(0);
        EXPECT_EQ(v.versionProblem, c.versionProblem) << c.entry;
        EXPECT_EQ(v.updateProblem, c.updateProblem) << c.entry;
    }
    // A long value shows cut short.
    const VersionFileParse p = parseVersionFile(R"({"appVersions":[{"Update":")" + std::string(5000, 'x') + R"("}]})");
    ASSERT_TRUE(p.file);
    EXPECT_LT(p.file->appVersions.at(0).updateProblem.size(), 200u);
}

TEST(VersionFile, TextsThatAreNotAVersionFileGiveAReason) {
    using namespace std::string_literals;
    // Adding '\0' puts a real NUL inside the std::string. The last two texts are a valid file
    // followed by that NUL, so a parser that stopped there would accept them.
    for (const std::string& text : {""s, "   "s, "not json"s, "[1,2]"s, "\"text\""s, "{}"s, R"({"appVersions":{}})"s,
                                    R"({"appVersions":[)"s, R"({"appVersions":[]})"s + '\0' + "trailing"s,
                                    R"({"appVersions":[]})"s + '\0'}) {
        const VersionFileParse p = parseVersionFile(text);
        EXPECT_FALSE(p.file) << text;
        EXPECT_FALSE(p.error.empty()) << text;
    }
    // An empty list is valid by itself, so the NUL cases above fail for what follows it.
    EXPECT_TRUE(parseVersionFile(R"({"appVersions":[]})").file);
}

}  // namespace
