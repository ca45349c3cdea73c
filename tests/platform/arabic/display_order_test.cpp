// The display order we write against ICU's own ubidi_writeReordered, unit for unit: a table of
// hard lines, a seeded spread of random lines over the characters that matter, and the quick
// answers of the mirror and mark tables against ICU's properties.
#include "platform/arabic/display_order.h"

#include <gtest/gtest.h>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>

namespace {

using engine::arabic::DisplayOrder;

std::u16string icuDisplayOrder(const std::u16string& logical) {
    if (logical.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, logical.data(), static_cast<int32_t>(logical.size()), UBIDI_RTL, nullptr, &status);
    constexpr uint16_t options = UBIDI_DO_MIRRORING | UBIDI_REMOVE_BIDI_CONTROLS | UBIDI_KEEP_BASE_COMBINING;
    std::u16string out(logical.size() + 1, u'\0');
    const int32_t length = ubidi_writeReordered(bidi, out.data(), static_cast<int32_t>(out.size()), options, &status);
    ubidi_close(bidi);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string hex(const std::u16string& text) {
    std::string out;
    char buffer[8];
    for (char16_t c : text) {
        std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

struct HardLine {
    const char* name;
    std::u16string text;
    friend void PrintTo(const HardLine& line, std::ostream* os) { *os << line.name; }
};

// Shaped Arabic as the shaper hands it over: presentation forms, lam-alef, marks after letters.
const std::u16string kSalam = u"\uFEB3\uFEDF\uFEFC\uFEE1";
const std::u16string kKataba = u"\uFEDB\u064E\uFE98\u064E\uFE92\u064E";

const HardLine kHardLines[] = {
    {"empty", u""},
    {"one_letter", u"\uFE91"},
    {"one_latin", u"a"},
    {"one_digit", u"7"},
    {"one_space", u" "},
    {"one_mark", u"\u064E"},
    {"one_bracket", u"("},
    {"only_spaces", u"    "},
    {"arabic_words", kSalam + u" " + kKataba + u" " + kSalam},
    {"leading_and_trailing_spaces", u"  " + kSalam + u"  "},
    {"number_after_arabic", kSalam + u" 1990 " + kSalam},
    {"number_first", u"1990 " + kSalam},
    {"latin_in_arabic", kSalam + u" AR app 2 " + kSalam},
    {"latin_first", u"Hello " + kSalam},
    {"latin_then_number", u"room 12 " + kSalam},
    {"latin_marks", u"a\u064Eb " + kSalam},
    {"mark_after_space", kSalam + u" \u064E" + kSalam},
    {"mark_after_digit", u"1\u064E " + kSalam},
    {"brackets_in_arabic", kSalam + u" (" + kKataba + u") [" + kSalam + u"]"},
    {"brackets_around_latin", kSalam + u" (AR) {x} <y>"},
    {"unbalanced_brackets", u")(" + kSalam + u"((" },
    {"punctuation", kSalam + u"\u060C " + kKataba + u". 3.5% -2 +4 1,000 a/b"},
    {"arabic_digits", kSalam + u" \u0661\u0662\u0663 " + u"12"},
    {"guillemets", u"\u00AB" + kSalam + u"\u00BB"},
    {"math_mirrors", kSalam + u" \u2264\u2265 \u2208 \u220B"},
    {"marks_of_other_scripts", kSalam + u"e\u0301 \u05D0\u05B8 \u0915\u093F"},
    {"marks_at_run_start", u"\u0301\u064B" + kSalam},
    {"hebrew", u"\u05E9\u05DC\u05D5\u05DD " + kSalam + u" abc"},
    {"embeddings", u"\u202B" + kSalam + u" \u202Aabc \u202Bdef\u202C\u202C ghi\u202C"},
    {"overrides", u"\u202Eabc\u202C \u202D" + kSalam + u"\u202C"},
    {"isolates", kSalam + u" \u2066abc " + kSalam + u"\u2069 \u2067x y\u2069 \u2068" + kSalam + u"\u2069"},
    {"marks_and_joiners", kSalam + u"\u200D\u200C\u200E\u200F abc\u200Edef"},
    {"control_carrying_a_mark", kSalam + u"\u200F\u0301" + kSalam},
    {"tab_and_separators", kSalam + u"\tabc\u001F" + kSalam + u"\u2029x"},
    {"surrogates", kSalam + u" \U0001F600 \U0001D7D9 \U0001D6DB " + kSalam},
    {"lone_surrogates", kSalam + u"\xD800 a\xDC00"},
    {"replacement_character", u"\uFFFD" + kSalam + u"\uFFFD"},
    {"tatweel_and_spacing_marks", u"\uFE76\u0640\uFE77 \uFE70" + kSalam},
};

class DisplayOrderHardLine : public testing::TestWithParam<HardLine> {};

TEST_P(DisplayOrderHardLine, IsIcusWriteReorderedUnitForUnit) {
    DisplayOrder order;
    std::u16string out = u"left over";
    order.write(GetParam().text, out);
    EXPECT_EQ(hex(out), hex(icuDisplayOrder(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Lines, DisplayOrderHardLine, testing::ValuesIn(kHardLines),
                         [](const testing::TestParamInfo<HardLine>& info) { return info.param.name; });

// Random lines over letters, marks, digits, spaces, Latin, brackets, punctuation and controls,
// one DisplayOrder for all of them, as the shaper keeps one from line to line.
TEST(DisplayOrder, RandomLinesAreIcusWriteReorderedUnitForUnit) {
    const std::u16string alphabet = u"\uFE91\uFEE1\uFEFC\u0628\u0645 \u064E\u0650\u0670  01259abcXYZ().,-%\u060C"
                                    u"[]\u00AB\u200F\u200E\u202B\u202C\u2066\u2069\u0301\u05D0\u0661\uFE76";
    std::mt19937 random(2026);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 24);
    DisplayOrder order;
    std::u16string out;
    for (int line = 0; line < 4000; ++line) {
        std::u16string text;
        const int n = length(random);
        // Every third line keeps to the plain characters, which take the short way.
        const std::size_t span = line % 3 == 0 ? 17 : alphabet.size();
        for (int i = 0; i < n; ++i) text.push_back(alphabet[pick(random) % span]);
        order.write(text, out);
        ASSERT_EQ(hex(out), hex(icuDisplayOrder(text))) << "line " << hex(text);
    }
}

// Every Arabic letter, mark and presentation form, among digits, spaces and Latin letters: the
// lines that take the short way are ordered as ICU orders them.
TEST(DisplayOrder, EachArabicCharacterAmongDigitsAndLatinIsOrderedAsIcuOrdersIt) {
    DisplayOrder order;
    std::u16string out;
    const std::pair<char16_t, char16_t> ranges[] = {{0x0600, 0x06FF}, {0xFE70, 0xFEFF}};
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c) {
            const char16_t x = static_cast<char16_t>(c);
            const std::u16string lines[] = {std::u16string(1, x), u"\uFE91" + std::u16string(1, x) + u" 12 ab " + x,
                                            u"ab " + std::u16string(1, x) + u" 3 cd", u"a" + std::u16string(1, x) + u"1"};
            for (const std::u16string& line : lines) {
                order.write(line, out);
                ASSERT_EQ(hex(out), hex(icuDisplayOrder(line))) << "line " << hex(line);
            }
        }
    }
}

// The quick answers (ASCII, the Arabic block, the presentation forms) agree with ICU's
// properties at every code point they cover.
TEST(DisplayOrder, QuickMirrorAndMarkAnswersAgreeWithIcu) {
    const std::pair<char32_t, char32_t> ranges[] = {{0x0000, 0x02FF}, {0x0600, 0x06FF}, {0xFE70, 0xFEFF}};
    for (const auto& [first, last] : ranges) {
        for (char32_t c = first; c <= last; ++c) {
            EXPECT_EQ(engine::arabic::mirrorOf(c), static_cast<char32_t>(u_charMirror(static_cast<UChar32>(c))))
                << std::hex << static_cast<unsigned>(c);
            constexpr uint32_t marks = U_GC_MN_MASK | U_GC_MC_MASK | U_GC_ME_MASK;
            EXPECT_EQ(engine::arabic::isCombining(c), (U_GET_GC_MASK(static_cast<UChar32>(c)) & marks) != 0)
                << std::hex << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
