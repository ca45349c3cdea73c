#include "platform/backends/desktop/renderer/text_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/arabic.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/text_setting.h"

namespace {

// The renderer's text blocks against the engine's measure: a label wraps exactly where its set
// width stops fitting, and a text mesh's ink fills the box that layoutText measured. The atlas
// is plain memory, so no window is needed.
class TextBlockTest : public testing::Test {
protected:
    engine::MemoryLogSink sink;
    engine::Log log{&sink};
    engine::FontLibrary fonts{log};
    engine::GlyphAtlas atlas{log};
    const engine::Font& text = load();

    const engine::Font& load() {
        const engine::Font* font = engine::addDefaultFaces(fonts);
        if (!font) throw std::runtime_error("the default text face is not installed");
        return *font;
    }
};

struct Ink {
    float minX, maxX, minY, maxY;
};

Ink inkOf(const engine::TextBlock& block) {
    Ink ink{1e9f, -1e9f, 1e9f, -1e9f};
    for (const engine::GlyphQuad& q : block.quads) {
        ink.minX = std::min(ink.minX, q.min.x);
        ink.maxX = std::max(ink.maxX, q.max.x);
        ink.minY = std::min(ink.minY, q.min.y);
        ink.maxY = std::max(ink.maxY, q.max.y);
    }
    return ink;
}

struct WrapCase {
    const char* name;
    const char* text;
    bool rightToLeft;
};

TEST_F(TextBlockTest, ALabelWrapsWhereItsSetWidthStopsFitting) {
    // Kerned pairs, and Arabic with marks and a number: the set width differs from the sum of
    // the characters' advances in each, and the right-to-left label's digits stay European.
    const WrapCase cases[] = {{"kerned_latin", "AVAVAV To Ty Yo", false},
                              {"arabic_with_marks_and_digits", "وجّه الكاميرا عام 2024", true}};
    constexpr int size = 32;
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = c.rightToLeft ? engine::shapeArabic(c.text, {.hinduDigits = false}) : c.text;
        const float width = engine::lineWidth(shown, text, size);
        const float lineHeight = text.lineMetrics(size).lineHeight;
        for (const float box : {width, width - 1.0f}) {
            engine::LabelRequest r;
            r.text = c.text;
            r.font = &text;
            r.layoutSize = r.rasterSize = size;
            r.rightToLeft = c.rightToLeft;
            r.boxSize = {box, 400.0f};
            engine::TextBlock block;
            engine::buildLabelBlock(r, atlas, block);
            ASSERT_FALSE(block.quads.empty());
            const Ink ink = inkOf(block);
            const bool oneLine = ink.maxY - ink.minY < lineHeight;
            EXPECT_EQ(oneLine, box == width) << "box " << box << ", set width " << width;
        }
    }
}

TEST_F(TextBlockTest, ATextMeshInkFillsItsMeasuredBox) {
    // Eight kerned pairs: measured without kerning the box would be a third of an em too wide.
    engine::TextLayoutSettings settings;
    settings.fontSize = 64;
    const std::string line = "AVAVAVAVAVAVAVAV";
    const engine::TextBounds box = engine::layoutText(line, text, settings).bounds;
    engine::TextBlock block;
    engine::buildTextMeshBlock(line, text, settings, 64, atlas, block);
    const Ink ink = inkOf(block);
    const float em = 64 * engine::kLocalUnitsPerFontPixel;
    EXPECT_NEAR(ink.minX, box.minX, 0.05f * em);
    EXPECT_NEAR(ink.maxX, box.maxX, 0.05f * em);
}

// The menu icon: three bars, drawn as one glyph whether named or given by its code point.
TEST_F(TextBlockTest, AnIconLabelDrawsTheIconsOneGlyph) {
    const engine::Font* icons = fonts.findFont(engine::iconFace);
    ASSERT_NE(icons, nullptr);
    engine::TextBlock blocks[2];
    const char* texts[2] = {"menu", "\uE5D2"};
    for (int i = 0; i < 2; ++i) {
        engine::LabelRequest r;
        r.text = texts[i];
        r.font = icons;
        r.layoutSize = r.rasterSize = 48;
        engine::buildLabelBlock(r, atlas, blocks[i]);
        ASSERT_EQ(blocks[i].quads.size(), 1u) << texts[i];
    }
    const engine::GlyphQuad& named = blocks[0].quads[0];
    const engine::GlyphQuad& coded = blocks[1].quads[0];
    EXPECT_EQ(named.uvMin, coded.uvMin);
    EXPECT_EQ(named.min, coded.min);
    EXPECT_EQ(named.max, coded.max);
    EXPECT_GT(named.max.x - named.min.x, 24.0f);  // three quarters of the em, as the font draws it
}

}  // namespace
