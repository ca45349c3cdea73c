/*
 * Checks the block that layoutText builds against sizes worked out here from the line width and
 * the font's line metrics. The fixture loads one font for each test and converts font pixels to
 * local units, so that expected and actual values share a scale. The tests go from a single line
 * to spacing and empty lines, then to the anchor, which places the whole block, and the alignment,
 * which places lines inside it.
 */
#include "platform/engine/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/engine/text_setting.h"

namespace {

using engine::TextAlignment;
using engine::TextAnchor;

class TextLayoutTest : public testing::Test {
protected:
    void SetUp() override {
        // A failed fatal assertion in SetUp keeps the test body from running, so the tests can use
        // the font pointer without checking it.
        const engine::FontLoad load = library.addFamily("body", "DejaVu Sans");
        ASSERT_TRUE(load) << load.error;
        font = load.font;
    }

    // Width of a line in local units, as the text setter sets it.
    float setWidth(std::string_view text, int pixelSize, float characterSize) const {
        return engine::lineWidth(text, *font, pixelSize) * engine::kLocalUnitsPerFontPixel * characterSize;
    }

    float lineHeight(int pixelSize, float characterSize) const {
        return font->lineMetrics(pixelSize).lineHeight * engine::kLocalUnitsPerFontPixel *
               characterSize;
    }

    engine::FontLibrary library;
    const engine::Font* font = nullptr;
};

TEST_F(TextLayoutTest, LineWidthIsItsSetWidth) {
    // Empty options mean font size 16 and character size 1, the values the expectations below
    // pass.
    const engine::TextLayout own = engine::layoutText("Wide iii", *font, {});
    ASSERT_EQ(own.lines.size(), 1u);
    EXPECT_FLOAT_EQ(own.lines[0].width, setWidth("Wide iii", 16, 1));
    EXPECT_FLOAT_EQ(own.bounds.width(), own.lines[0].width);
    EXPECT_FLOAT_EQ(own.bounds.height(), lineHeight(16, 1));

    // Font size and character size both scale the block.
    const engine::TextLayout scaled =
        engine::layoutText("Wide iii", *font, {.fontSize = 32, .characterSize = 2});
    EXPECT_FLOAT_EQ(scaled.lines[0].width, setWidth("Wide iii", 32, 2));
    EXPECT_FLOAT_EQ(scaled.bounds.height(), lineHeight(32, 2));
}


TEST_F(TextLayoutTest, TwoLinesAreOneSpacedLineTallerThanOne) {
    // The carriage return and line feed together make one break, not two.
    const engine::TextLayout layout =
        engine::layoutText("Wi\r\nW", *font, {.lineSpacing = 1.5f});
    ASSERT_EQ(layout.lines.size(), 2u);
    const float line = lineHeight(16, 1);
    EXPECT_FLOAT_EQ(layout.lineHeight, line);
    // Spacing stretches the distance from one line's top to the next, not the last line's own
    // height: at 1.5 the block is 1.5 + 1 = 2.5 lines tall.
    EXPECT_FLOAT_EQ(layout.bounds.height(), line * 1.5f + line);
    EXPECT_FLOAT_EQ(layout.lines[0].width, setWidth("Wi", 16, 1));  // "\r" not measured
    EXPECT_FLOAT_EQ(layout.lines[1].width, setWidth("W", 16, 1));
    EXPECT_FLOAT_EQ(layout.bounds.width(), layout.lines[0].width);
    EXPECT_FLOAT_EQ(layout.lines[0].top, layout.bounds.maxY);
    // y grows upwards, so each further line has a smaller top.
    EXPECT_FLOAT_EQ(layout.lines[1].top, layout.bounds.maxY - line * 1.5f);
    EXPECT_FLOAT_EQ(layout.lines[1].top - line, layout.bounds.minY);
}

TEST_F(TextLayoutTest, EmptyTextAndTrailingBreakAreEmptyLines) {
    const engine::TextLayout empty = engine::layoutText("", *font, {});
    // Empty text still has one line of full height and no width, so the block keeps its height
    // when the text is cleared.
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_FLOAT_EQ(empty.bounds.width(), 0);
    EXPECT_FLOAT_EQ(empty.bounds.height(), lineHeight(16, 1));

    const engine::TextLayout trailing = engine::layoutText("W\n", *font, {});
    // The break opens a second, empty line that counts towards the height.
    ASSERT_EQ(trailing.lines.size(), 2u);
    EXPECT_FLOAT_EQ(trailing.lines[1].width, 0);
    EXPECT_FLOAT_EQ(trailing.bounds.height(), 2 * lineHeight(16, 1));
}

// The anchor's point of the block sits on the origin. Bounds as shares of the block's width W
// and height H: minX = x * W, minY = y * H.
struct AnchorCase {
    TextAnchor anchor;
    float x;
    float y;
};

TEST_F(TextLayoutTest, AnchorPlacesTheBlockAroundTheOrigin) {
    // With W = 10 and H = 4, upperLeft gives x from 0 to 10 and y from -4 to 0, and middleCenter
    // gives x from -5 to 5 and y from -2 to 2.
    const AnchorCase cases[] = {
        {TextAnchor::upperLeft, 0, -1},     {TextAnchor::upperCenter, -0.5f, -1},
        {TextAnchor::upperRight, -1, -1},   {TextAnchor::middleLeft, 0, -0.5f},
        {TextAnchor::middleCenter, -0.5f, -0.5f}, {TextAnchor::middleRight, -1, -0.5f},
        {TextAnchor::lowerLeft, 0, 0},      {TextAnchor::lowerCenter, -0.5f, 0},
        {TextAnchor::lowerRight, -1, 0},
    };
    // The longer line alone sets the block's width; the height is two lines at the default spacing
    // of 1.
    const float w = setWidth("Wi", 16, 1);
    const float h = lineHeight(16, 1) * 2;
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        const engine::TextLayout layout = engine::layoutText("Wi\nW", *font, {.anchor = c.anchor});
        EXPECT_FLOAT_EQ(layout.bounds.minX, c.x * w);
        EXPECT_FLOAT_EQ(layout.bounds.maxX, c.x * w + w);
        EXPECT_FLOAT_EQ(layout.bounds.minY, c.y * h);
        EXPECT_FLOAT_EQ(layout.bounds.maxY, c.y * h + h);
    }
}

// Alignment moves the shorter line within the block; the block itself stays where the anchor
// put it.
TEST_F(TextLayoutTest, AlignmentPlacesLinesWithinTheBlock) {
    const struct {
        TextAlignment alignment;
        float share;  // of the slack between the line and the block
    } cases[] = {{TextAlignment::left, 0}, {TextAlignment::center, 0.5f},
                 {TextAlignment::right, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const engine::TextLayout layout = engine::layoutText(
            "Wi\nW", *font, {.anchor = TextAnchor::middleCenter, .alignment = c.alignment});
        const engine::TextLine& longer = layout.lines[0];
        const engine::TextLine& shorter = layout.lines[1];
        // The longer line fills the block, so it has no slack and starts at the block's edge under
        // each alignment.
        EXPECT_FLOAT_EQ(longer.left, layout.bounds.minX);
        EXPECT_FLOAT_EQ(shorter.left,
                        layout.bounds.minX + c.share * (longer.width - shorter.width));
        // A block centred on the origin has opposite edges of equal size, which would fail if
        // alignment shifted the block.
        EXPECT_FLOAT_EQ(layout.bounds.minX, -layout.bounds.maxX);
    }
}

}  // namespace
