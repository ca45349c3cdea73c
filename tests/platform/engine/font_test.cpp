/*
 * Loads fonts through a FontLibrary, by family name or by file path, and measures characters and
 * lines with the fonts it returns. A load gives either a font, registered under the caller's name,
 * or an error text, which also goes to the log. The fixture builds a new log sink and library for
 * each test, so names and log lines do not carry over. The measuring tests compare widths and
 * metrics with one another rather than with fixed pixel counts.
 */
#include "platform/engine/font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Each test gets its own log and library; DejaVu Sans is installed by the project's setup.
class FontTest : public testing::Test {
protected:
    // Declared before the library, whose log points to it: members are built in this order and
    // destroyed in reverse, so the sink outlives the library.
    engine::MemoryLogSink sink;
    engine::FontLibrary library{engine::Log(&sink)};

    // Registers the font as "body", a name a library takes once, so a second call in the same test
    // would throw. The throw ends the test on a failed load, since ASSERT macros cannot be used in
    // a function that returns a value.
    const engine::Font& dejaVu(int pixelSize = engine::Font::defaultPixelSize) {
        const engine::FontLoad load = library.addFamily("body", "DejaVu Sans", pixelSize);
        EXPECT_TRUE(load) << load.error;
        if (!load) throw std::runtime_error(load.error);
        return *load.font;
    }
};

TEST_F(FontTest, FindsAFamilyByNameAndRegistersIt) {
    const engine::FontLoad load = library.addFamily("body", "DejaVu Sans");
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.font->family(), "DejaVu Sans");
    EXPECT_EQ(load.font->pixelSize(), engine::Font::defaultPixelSize);
    EXPECT_EQ(library.findFont("body"), load.font);
    EXPECT_EQ(library.findFont("title"), nullptr);

    // Family names compare without regard to case or blanks.
    const engine::FontLoad loose = library.addFamily("loose", "dejavusans", 24);
    ASSERT_TRUE(loose) << loose.error;
    EXPECT_EQ(loose.font->path(), load.font->path());
    EXPECT_EQ(loose.font->pixelSize(), 24);
    // Successful loads write nothing to the log.
    EXPECT_TRUE(sink.lines().empty());
}

// The path comes from a lookup by family, so the test does not need to know where the font is
// installed. The same file is then open under two names at two sizes.
TEST_F(FontTest, OpensAFontFileByPath) {
    const std::string path = dejaVu().path();
    const engine::FontLoad load = library.addFile("big", path, 32);
    ASSERT_TRUE(load) << load.error;
    EXPECT_EQ(load.font->family(), "DejaVu Sans");
    EXPECT_EQ(load.font->pixelSize(), 32);
    EXPECT_EQ(library.findFont("big"), load.font);
}

// Every failure: no font, nothing registered, the error text written as one log line.
struct FailureCase {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    bool byFamily;
    std::string source;  // family name or file path
    int pixelSize;
};

class FontFailureTest : public FontTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FontFailureTest, GivesAnErrorAndRegistersNothing) {
    const FailureCase& c = GetParam();
    const engine::FontLoad load = c.byFamily ? library.addFamily("broken", c.source, c.pixelSize)
                                             : library.addFile("broken", c.source, c.pixelSize);
    EXPECT_FALSE(load);
    EXPECT_EQ(load.font, nullptr);
    EXPECT_NE(load.error.find("font \"broken\": "), std::string::npos) << load.error;
    EXPECT_EQ(library.findFont("broken"), nullptr);
    // Stops the test when there is no line, because the next check reads the first one.
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_EQ(sink.lines()[0], load.error);
}

// An unknown family and a generic name must fail rather than be answered with some similar font.
// CMakeLists.txt exists and can be read, so it fails for its content, and the last case names an
// installed family, so the size alone is at fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontFailureTest,
    testing::Values(
        FailureCase{"missing_family", true, "No Such Family Anywhere", 16},
        FailureCase{"generic_name_is_no_family", true, "sans-serif", 16},
        FailureCase{"empty_family", true, "", 16},
        FailureCase{"missing_file", false, ARC_SOURCE_DIR "/tests/platform/engine/no-such-font.ttf", 16},
        FailureCase{"not_a_font_file", false, ARC_SOURCE_DIR "/CMakeLists.txt", 16},
        FailureCase{"pixel_size_zero", true, "DejaVu Sans", 0}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The second request would succeed under another name. Its refusal must leave the first font in
// place, at the same address and size, because callers hold references to it.
TEST_F(FontTest, ANameIsRegisteredOnce) {
    const engine::Font& first = dejaVu();
    const engine::FontLoad again = library.addFamily("body", "DejaVu Sans", 32);
    EXPECT_FALSE(again);
    EXPECT_EQ(library.findFont("body"), &first);
    EXPECT_EQ(library.findFont("body")->pixelSize(), engine::Font::defaultPixelSize);
    EXPECT_EQ(sink.lines().size(), 1u);
}

TEST_F(FontTest, AdvancesAreWholePixelsAtTheOwnSize) {
    const engine::Font& font = dejaVu();
    const int wide = font.advance(U'W');
    const int narrow = font.advance(U'i');
    EXPECT_GT(narrow, 0);
    EXPECT_GT(wide, narrow);
    EXPECT_GT(font.advance(U' '), 0);
    EXPECT_EQ(font.advance(U'W'), wide);  // the second query comes from the cache
    // Size 0 stands for the font's own size.
    EXPECT_EQ(font.advanceAt(U'W', 0), wide);
    EXPECT_EQ(font.advanceAt(U'W', engine::Font::defaultPixelSize), wide);
    // Twice the size is twice as wide, up to the rounding of each size to whole pixels.
    EXPECT_NEAR(font.advanceAt(U'W', 32), 2 * wide, 1);
    // Rounding explains the tolerance of 1: a width of 4.4 pixels rounds to 4, while its double,
    // 8.8, rounds to 9 and not to 8.
    EXPECT_NEAR(font.advanceAt(U'i', 32), 2 * narrow, 1);
}

TEST_F(FontTest, ArabicPresentationFormsAndDigitsHaveAdvances) {
    const engine::Font& font = dejaVu();
    // Letters in their joined shapes, the lam-alef ligature and the digits zero and nine. U+FE77
    // is a vowel mark drawn on a joining stroke, so it has a width, unlike the bare mark U+064E
    // checked below.
    for (char32_t c : {U'\uFE8F', U'\uFE91', U'\uFEF4', U'\uFE96', U'\uFEFB', U'\uFEE1', U'\uFE77',
                       U'\u0660', U'\u0669'}) {
        EXPECT_TRUE(font.hasGlyph(c)) << std::hex << static_cast<uint32_t>(c);
        EXPECT_GT(font.advance(c), 0) << std::hex << static_cast<uint32_t>(c);
    }
    // A combining mark takes no room of its own.
    EXPECT_EQ(font.advance(U'\u064E'), 0);
}

TEST_F(FontTest, MissingCharactersMeasureAsTheNotdefGlyph) {
    const engine::Font& font = dejaVu();
    const char32_t cjk = U'\u4E00';  // not covered by DejaVu Sans
    // If the font did cover this character, its advance would be that of a real glyph and the
    // comparisons below would mean nothing.
    ASSERT_FALSE(font.hasGlyph(cjk));
    const int notdef = font.advance(cjk);
    EXPECT_GT(notdef, 0);
    EXPECT_EQ(font.advance(U'\U0010FFFD'), notdef);  // private use, outside the BMP
    EXPECT_EQ(font.advance(char32_t{0x110000}), notdef);  // not a code point at all
    EXPECT_EQ(font.advance(char32_t{0xD800}), notdef);    // a lone surrogate
    EXPECT_FALSE(font.hasGlyph(char32_t{0x110000}));
}

TEST_F(FontTest, LineMetricsScaleWithThePixelSize) {
    const engine::Font& font = dejaVu();
    const engine::LineMetrics own = font.lineMetrics();
    EXPECT_GT(own.ascender, 0);
    // The descender is measured from the baseline and lies below it, hence negative, so
    // subtracting it adds its depth to the ascender.
    EXPECT_LT(own.descender, 0);
    EXPECT_GE(own.lineHeight, own.ascender - own.descender);
    EXPECT_GT(own.lineHeight, engine::Font::defaultPixelSize);  // DejaVu's lines exceed the em

    // These metrics double exactly, without the one-pixel tolerance that advances need, so they
    // are not rounded to whole pixels.
    const engine::LineMetrics twice = font.lineMetrics(32);
    EXPECT_FLOAT_EQ(twice.ascender, 2 * own.ascender);
    EXPECT_FLOAT_EQ(twice.descender, 2 * own.descender);
    EXPECT_FLOAT_EQ(twice.lineHeight, 2 * own.lineHeight);
}

}  // namespace
