#include "platform/backends/desktop/renderer/text_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/arabic.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/label_wrap.h"
#include "platform/engine/text_setting.h"
#include "platform/text.h"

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

// A 3D label given Arabic in reading order draws the glyphs of its shaped display form, set as
// any left-to-right line is, so the word read first stands at the right end; the same label
// told it is not right to left draws the letters unjoined and in reading order. Its plate's
// line box holds the ink of what it draws.
TEST_F(TextBlockTest, AnArabic3DLabelIsSetRightToLeftThroughTheShaperOnAPlateThatHoldsIt) {
    const std::string reading = "المياه الجوفية";
    const std::string display = engine::shapeArabic(reading, {.hinduDigits = false});
    engine::TextLabel3D label;
    label.text = reading;
    label.fontSize = 28;
    label.alignment = engine::TextAnchor::middleLeft;
    label.characterSize = 0.18f;
    label.offset = {0.6f, 0.0f};
    label.rightToLeft = true;
    const auto blockOf = [&](const engine::LabelRequest& r) {
        engine::TextBlock block;
        engine::buildLabelBlock(r, atlas, block);
        return block;
    };
    const engine::TextBlock drawn = blockOf(engine::labelRequest(label, text));
    engine::LabelRequest shown = engine::labelRequest(label, text);
    shown.text = display;
    shown.rightToLeft = false;
    const engine::TextBlock expected = blockOf(shown);
    ASSERT_FALSE(drawn.quads.empty());
    ASSERT_EQ(drawn.quads.size(), expected.quads.size());
    for (std::size_t i = 0; i < drawn.quads.size(); ++i) {
        EXPECT_EQ(drawn.quads[i].min, expected.quads[i].min) << i;
        EXPECT_EQ(drawn.quads[i].uvMin, expected.quads[i].uvMin) << i;
    }
    // The first word read, set alone, gives the last glyphs of the line, its right end.
    const std::string firstShown = engine::shapeArabic("المياه", {.hinduDigits = false});
    engine::LabelRequest first = shown;
    first.text = firstShown;
    const engine::TextBlock firstWord = blockOf(first);
    ASSERT_FALSE(firstWord.quads.empty());
    ASSERT_LT(firstWord.quads.size(), drawn.quads.size());
    const std::size_t tail = drawn.quads.size() - firstWord.quads.size();
    for (std::size_t i = 0; i < firstWord.quads.size(); ++i)
        EXPECT_EQ(drawn.quads[tail + i].uvMin, firstWord.quads[i].uvMin) << i;
    EXPECT_GT(drawn.quads[tail].min.x, drawn.quads.front().max.x);

    label.rightToLeft = false;
    const engine::TextBlock unshaped = blockOf(engine::labelRequest(label, text));
    bool differs = unshaped.quads.size() != drawn.quads.size();
    for (std::size_t i = 0; !differs && i < drawn.quads.size(); ++i) differs = unshaped.quads[i].uvMin != drawn.quads[i].uvMin;
    EXPECT_TRUE(differs) << "without the shaper the letters are neither joined nor reordered";

    label.rightToLeft = true;
    const engine::TextBounds box = engine::labelLineBox(label, text);
    EXPECT_NEAR(drawn.lineBox.minX, box.minX, 1e-3f) << "the plate drawn is the plate measured";
    EXPECT_NEAR(drawn.lineBox.maxX, box.maxX, 1e-3f);
    EXPECT_NEAR(drawn.lineBox.minY, box.minY, 1e-3f);
    EXPECT_NEAR(drawn.lineBox.maxY, box.maxY, 1e-3f);
    const Ink ink = inkOf(drawn);
    EXPECT_GE(ink.minX, box.minX - 1.0f);
    EXPECT_LE(ink.maxX, box.maxX + 1.0f);
    EXPECT_GE(ink.minY, box.minY);
    EXPECT_LE(ink.maxY, box.maxY);
    EXPECT_NEAR(box.minX, label.offset.x / label.unitsPerFontPixel(), 1e-3f) << "anchored on its offset";
}

struct InkCase {
    const char* name;
    const char* text;
    const char* font;  // a face the test registers
    int size;
    float width;       // 0: the text's own set width, where its ink may stand past its advance
};

// Arabic paragraphs, a dialog's title and a caption at the sizes and box widths the window's
// screens give them, in the text face (Noto Sans with its Arabic fallback), a Naskh face and
// DejaVu Sans: whatever the alignment, every wrapped line's ink stays inside the box's width,
// and inside the height measureLabelText gives the box (the descenders of the last line too).
TEST_F(TextBlockTest, WrappedArabicInkStaysInsideItsBox) {
    ASSERT_TRUE(fonts.addFamily("naskh", "Noto Naskh Arabic"));
    ASSERT_TRUE(fonts.addFamily("dejavu", "DejaVu Sans"));
    const char* references = "المياه الجوفية: ماء يتسرب في الأرض ويسير ببطء بين الصخور حتى يخرج في ينبوع.";
    const char* mouth = "المصب: حيث يلتقي ماء النهر العذب بماء البحر المالح. وللمزيد اسأل مكتبتك أو مرصد الطقس في بلدك.";
    const char* credits = "رحلة النهر: كتاب مصور بالواقع المعزز، في خمس صفحات تتبع قطرة ماء من الثلج على القمم إلى البحر ثم إلى الغيوم.";
    const char* help = "أبقِ المشهد في وسط الصورة: تتوقف القصة عندما تنظر بعيدًا وتستمر عندما تعود إليه.";
    const InkCase cases[] = {
        {"references_landscape", references, "text", 32, 1216},
        {"references_portrait", references, "text", 32, 656},
        {"mouth_small_landscape", mouth, "text", 32, 576},
        {"mouth_tall_portrait", mouth, "text", 32, 1016},
        {"credits_portrait", credits, "text", 32, 656},
        {"help_with_marks", help, "text", 32, 1216},
        {"help_naskh", help, "naskh", 30, 500},
        {"credits_dejavu", credits, "dejavu", 28, 600},
        {"title_own_width", "إصدار جديد", "text", 54, 0},
        {"tail_left_of_the_first_glyph", "شكر وتقدير", "text", 48, 0},
        {"caption_own_width", "تتبع قطرة ماء من الثلج", "text", 32, 0},
        {"naskh_own_width", "يجري النهر إلى البحر", "naskh", 40, 0},
    };
    const engine::TextAnchor anchors[] = {engine::TextAnchor::upperRight, engine::TextAnchor::upperLeft,
                                          engine::TextAnchor::upperCenter};
    for (const InkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Font* font = fonts.findFont(c.font);
        ASSERT_NE(font, nullptr);
        const float width = c.width > 0.0f ? c.width
                                           : engine::lineWidth(engine::shapeArabic(c.text, {.hinduDigits = false}),
                                                               *font, c.size);
        const engine::LabelTextExtent extent = engine::measureLabelText(c.text, true, *font, c.size, width);
        for (const engine::TextAnchor anchor : anchors) {
            SCOPED_TRACE(static_cast<int>(anchor));
            engine::LabelRequest r;
            r.text = c.text;
            r.font = font;
            r.layoutSize = r.rasterSize = c.size;
            r.rightToLeft = true;
            r.anchor = anchor;
            r.boxSize = {width, extent.height};
            engine::TextBlock block;
            engine::buildLabelBlock(r, atlas, block);
            ASSERT_FALSE(block.quads.empty());
            const Ink ink = inkOf(block);
            // One pixel of slack, as the layout check allows, for the rasteriser's rounding.
            EXPECT_GE(ink.minX, -1.0f) << "width " << width;
            EXPECT_LE(ink.maxX, width + 1.0f) << "width " << width;
            EXPECT_GE(ink.minY, -1.0f) << "height " << extent.height << ", " << extent.lines << " lines";
            EXPECT_LE(ink.maxY, extent.height + 1.0f) << "height " << extent.height;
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
