// Real Arabic words and phrases of the kind paragraph panels show, shaped into their known
// display forms: Arabic Presentation Forms-B letters joined by their neighbours (kept diacritics
// as combining marks, each right after its letter), whole phrases reversed for a left-to-right
// renderer, numbers kept reading left to right.
#include "platform/arabic.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/utf8.h"

namespace {

std::string hexCodePoints(const std::string& utf8) {
    std::string out;
    char buffer[16];
    for (const engine::Utf8Char c : engine::utf8Characters(utf8)) {
        std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c.codePoint));
        out += buffer;
    }
    return out;
}

struct PhraseCase {
    const char* name;
    const char* input;  // reading order
    engine::ShapeOptions options;
    const char* expected;  // display order, left to right
};

constexpr engine::ShapeOptions kKeep{.keepDiacritics = true, .hinduDigits = true};
constexpr engine::ShapeOptions kDrop{.keepDiacritics = false, .hinduDigits = true};
constexpr engine::ShapeOptions kEuropean{.keepDiacritics = true, .hinduDigits = false};

const PhraseCase kPhrases[] = {
    // "welcome": meem initial, reh final, hah initial, beh medial, alef final | beh initial,
    // kaf medial, meem final; the second word stands at the left.
    {"marhaban_bikum", "مرحبا بكم", kKeep, "FEE2 FEDC FE91 0020 FE8E FE92 FEA3 FEAE FEE3"},
    // "peace be upon you": the article's alef isolated, lam initial, seen medial, lam-alef
    // final, meem isolated | ain initial, lam and yeh and kaf medial, meem final.
    {"assalamu_alaikum", "السلام عليكم", kKeep,
     "FEE2 FEDC FEF4 FEE0 FECB 0020 FEE1 FEFC FEB4 FEDF FE8D"},
    // With its diacritics: every mark (fatha 064E, fathatan 064B, kasra 0650, damma 064F,
    // sukun 0652) follows the letter that carries it, whether that letter joins on or not.
    {"marhaban_bikum_diacritics_kept", "مَرْحَبًا بِكُمْ", kKeep,
     "FEE2 0652 FEDC 064F FE91 0650 0020 FE8E FE92 064B FEA3 064E FEAE 0652 FEE3 064E"},
    {"marhaban_bikum_diacritics_dropped", "مَرْحَبًا بِكُمْ", kDrop,
     "FEE2 FEDC FE91 0020 FE8E FE92 FEA3 FEAE FEE3"},
    {"alaikum_diacritics_kept", "عَلَيْكُمْ", kKeep, "FEE2 0652 FEDC 064F FEF4 0652 FEE0 064E FECB 064E"},
    // "in the museum, year 1990": the number stands at the left end in Hindu digits.
    {"museum_year_hindu_digits", "في المتحف عام 1990", kKeep,
     "0661 0669 0669 0660 0020 FEE1 FE8E FECB 0020 FED2 FEA4 FE98 FEE4 FEDF FE8D 0020 FEF2 FED3"},
    {"museum_year_european_digits", "في المتحف عام 1990", kEuropean,
     "0031 0039 0039 0030 0020 FEE1 FE8E FECB 0020 FED2 FEA4 FE98 FEE4 FEDF FE8D 0020 FEF2 FED3"},
    // "floor 3": tah medial between lam and alef; after the alef, beh opens a new join.
    {"floor_number", "الطابق 3", kKeep, "0663 0020 FED6 FE91 FE8E FEC4 FEDF FE8D"},
};

class ArabicPhrases : public testing::TestWithParam<PhraseCase> {};

TEST_P(ArabicPhrases, ShapeIntoTheirKnownDisplayForms) {
    const PhraseCase& c = GetParam();
    EXPECT_EQ(hexCodePoints(engine::shapeArabic(c.input, c.options)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArabicPhrases, testing::ValuesIn(kPhrases),
                         [](const testing::TestParamInfo<PhraseCase>& info) { return std::string(info.param.name); });

}  // namespace
