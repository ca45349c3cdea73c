#include "platform/arabic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/utf8.h"

namespace {

// Code points of UTF-8 text; an ill-formed sequence shows as -1 so a test can see it.
std::vector<int32_t> codePoints(const std::string& utf8) {
    std::vector<int32_t> out;
    for (const engine::Utf8Char c : engine::utf8Characters(utf8))
        out.push_back(c.wellFormed ? static_cast<int32_t>(c.codePoint) : -1);
    return out;
}

std::string hex(const std::vector<int32_t>& points) {
    std::string out;
    char buffer[16];
    for (int32_t c : points) {
        std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", c);
        out += buffer;
    }
    return out;
}

std::vector<int32_t> ascii(const char* text) {
    std::vector<int32_t> out;
    for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
    return out;
}

std::vector<int32_t> join(std::initializer_list<std::vector<int32_t>> parts) {
    std::vector<int32_t> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct ShapeCase {
    const char* name;
    std::string input;  // reading order
    engine::ShapeOptions options;
    std::vector<int32_t> expected;  // display order, left to right
};

constexpr engine::ShapeOptions kDefault{};
constexpr engine::ShapeOptions kNoDiacritics{.keepDiacritics = false, .hinduDigits = true};
constexpr engine::ShapeOptions kEuropeanDigits{.keepDiacritics = true, .hinduDigits = false};

// Expected forms are taken from the Arabic Presentation Forms-B table: for each letter its
// isolated / final / initial / medial form by whether it joins its neighbours, then the whole
// right-to-left run reversed for a left-to-right renderer.
const std::vector<ShapeCase> kShapeCases = {
    // beh initial, yeh medial, teh final
    {"initial_medial_final", "بيت", kDefault, {0xFE96, 0xFEF4, 0xFE91}},
    {"kaf_teh_beh", "كتب", kDefault, {0xFE90, 0xFE98, 0xFEDB}},
    {"isolated_letter", "ب", kDefault, {0xFE8F}},
    // dal and alef never join to the left, so every letter here stands alone
    {"right_joining_letters", "دار", kDefault, {0xFEAD, 0xFE8D, 0xFEA9}},
    {"lam_alef_ligature", "لا", kDefault, {0xFEFB}},
    // seen initial, lam-alef final (joined on its right), meem isolated
    {"lam_alef_inside_a_word", "سلام", kDefault, {0xFEE1, 0xFEFC, 0xFEB3}},
    // a kept mark stays a combining mark, right after its letter in display order, whether the
    // letter joins on or not
    {"diacritics_kept",
     "كَتَبَ",
     kDefault,
     {0xFE90, 0x064E, 0xFE98, 0x064E, 0xFEDB, 0x064E}},
    // shadda on jeem, and the superscript alef on heh, follow their letter
    {"shadda_follows_its_letter", "وجّه", kDefault, {0xFEEA, 0xFE9F, 0x0651, 0xFEED}},
    {"superscript_alef_follows_its_letter", "هٰذا", kDefault, {0xFE8D, 0xFEAC, 0xFEEB, 0x0670}},
    // two marks on one letter keep their reading order after it
    {"two_marks_on_one_letter", "بٌّ", kDefault, {0xFE8F, 0x064C, 0x0651}},
    // a mark with no letter to carry it keeps its spacing (isolated) form
    {"mark_without_a_letter_stays_spacing", "َب", kDefault, {0xFE8F, 0xFE76}},
    {"mark_after_a_space_stays_spacing", "ب َ", kDefault, {0xFE76, 0x20, 0xFE8F}},
    {"diacritics_dropped", "كَتَبَ", kNoDiacritics, {0xFE90, 0xFE98, 0xFEDB}},
    // superscript alef dropped too: heh initial, thal final, alef isolated
    {"superscript_alef_dropped", "هٰذا", kNoDiacritics, {0xFE8D, 0xFEAC, 0xFEEB}},
    {"lam_alef_keeps_its_fatha", "لَا", kDefault, {0xFEFB, 0x064E}},
    {"hindu_digits", "2024", kDefault, {0x0662, 0x0660, 0x0662, 0x0664}},
    {"european_digits_kept", "2024", kEuropeanDigits, ascii("2024")},
    // ain initial, alef final, meem isolated; the number reads left to right at the left end
    {"number_after_a_word",
     "عام 2024",
     kDefault,
     {0x0662, 0x0660, 0x0662, 0x0664, 0x20, 0xFEE1, 0xFE8E, 0xFECB}},
    {"number_after_a_word_european",
     "عام 2024",
     kEuropeanDigits,
     join({ascii("2024 "), {0xFEE1, 0xFE8E, 0xFECB}})},
    // meem initial, noon final | Paris | alef with hamza below isolated, lam initial, alef
    // maksura final
    {"latin_word_inside_a_phrase",
     "من Paris إلى",
     kDefault,
     join({{0xFEF0, 0xFEDF, 0xFE87, 0x20}, ascii("Paris"), {0x20, 0xFEE6, 0xFEE3}})},
    {"brackets_mirrored", "(بيت)", kDefault, {0x28, 0xFE96, 0xFEF4, 0xFE91, 0x29}},
    {"latin_only", "ABC", kDefault, ascii("ABC")},
    {"empty", "", kDefault, {}},
    {"lines_shaped_separately",
     "بيت\nكتب",
     kDefault,
     {0xFE96, 0xFEF4, 0xFE91, 0x0A, 0xFE90, 0xFE98, 0xFEDB}},
    {"carriage_return_stays_at_line_end",
     "بيت\r\nب",
     kDefault,
     {0xFE96, 0xFEF4, 0xFE91, 0x0D, 0x0A, 0xFE8F}},
    {"empty_lines_kept", "\n\n", kDefault, {0x0A, 0x0A}},
    // an ill-formed byte becomes U+FFFD, which joins nothing, so both behs are isolated
    {"invalid_byte_replaced", "ب\xFF" "ب", kDefault, {0xFE8F, 0xFFFD, 0xFE8F}},
    {"truncated_sequence_replaced", "ب\xD8", kDefault, {0xFFFD, 0xFE8F}},
};

class ShapeArabicTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeArabicTest, GivesTheDisplayForm) {
    const ShapeCase& c = GetParam();
    const std::string shaped = engine::shapeArabic(c.input, c.options);
    EXPECT_EQ(hex(codePoints(shaped)), hex(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShapeArabicTest, testing::ValuesIn(kShapeCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ShapeArabic, OutputIsAlwaysValidUtf8) {
    const std::string garbage = "\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xE2\x82 سلام \x80";
    for (int32_t c : codePoints(engine::shapeArabic(garbage))) EXPECT_GE(c, 0);
}

}  // namespace
