#include "paragraph/arabic_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/arabic.h"
#include "platform/engine/text_layout.h"

namespace {

class WrapTest : public testing::Test {
protected:
    engine::MemoryLogSink sink;
    engine::Log log{&sink};
    engine::FontLibrary fonts{log};
    const engine::Font& font = load();

    const engine::Font& load() {
        const engine::FontLoad f = fonts.addFamily("DejaVu Sans", "DejaVu Sans");
        if (!f) throw std::runtime_error(f.error);
        return *f.font;
    }
};

// Four words of equal width; any two fit within the limit, three do not.
TEST_F(WrapTest, FillsLinesFromTheEndOfTheDisplayOrderText) {
    const std::string text = "AW BW CW DW";
    const long a = paragraph::wordAdvance("AW", font), b = paragraph::wordAdvance("BW", font),
               c = paragraph::wordAdvance("CW", font), d = paragraph::wordAdvance("DW", font);
    const int limit = static_cast<int>(std::max({c + d, a + b, b + c}));
    ASSERT_GT(b + c + d, limit);
    ASSERT_GT(a + b + c, limit);

    EXPECT_EQ(paragraph::wrapArabicLines(text, font, limit, log), " CW DW \n AW BW \n");
    EXPECT_EQ(sink.lines(), (std::vector<std::string>{"pragraph lines: 4", "phrase : DW CW "}));
}

TEST_F(WrapTest, AWordWiderThanTheLimitOpensTheSecondLine) {
    const std::string text = "short verylongword";
    const int limit = static_cast<int>(paragraph::wordAdvance("verylongword", font)) - 1;
    EXPECT_EQ(paragraph::wrapArabicLines(text, font, limit, log), " \n short verylongword \n");
    EXPECT_EQ(sink.lines(), (std::vector<std::string>{"pragraph lines: 2", "phrase : "}));
}

// The counter restarts at 0 after a break, so the opening word's width is not counted and a
// line may run over by that much; empty words (double spaces) survive as extra spaces.
TEST_F(WrapTest, CountsOnlyWordsAfterTheOpeningOneAndKeepsEmptyWords) {
    const long x = paragraph::wordAdvance("xx", font);
    const int limit = static_cast<int>(x);
    // From the end: "xx" fits (x), "yy" breaks (2x > x), "zz" counts x, fits.
    EXPECT_EQ(paragraph::wrapArabicLines("zz yy xx", font, limit, log), " xx \n zz yy \n");
    sink.clear();
    EXPECT_EQ(paragraph::wrapArabicLines("a  b", font, 1000, log), " a  b \n");
    EXPECT_EQ(sink.lines().front(), "pragraph lines: 3");
}

// A word measures at the font's own size as a text mesh draws it: as layoutText measures a
// one-word line, so kerning counts and a kept mark adds nothing.
TEST_F(WrapTest, MeasuresWordsAsTheTextMeshSetsThem) {
    const std::string shadda = engine::shapeArabic("وجّه");
    for (const std::string& word : {std::string(), std::string("ab"), std::string("AV"), std::string("\xEF\xBB\xB7"),
                                    std::string("\xC3"), shadda}) {
        SCOPED_TRACE(word);
        const float measured = engine::layoutText(word, font, {}).bounds.width() / engine::kLocalUnitsPerFontPixel;
        EXPECT_EQ(paragraph::wordAdvance(word, font), std::lround(measured));
    }
    EXPECT_LT(paragraph::wordAdvance("AV", font), font.advance(U'A') + font.advance(U'V'));
    EXPECT_EQ(paragraph::wordAdvance(shadda, font), paragraph::wordAdvance(engine::shapeArabic("وجه"), font));
}

}  // namespace
