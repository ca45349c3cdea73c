/*
 * Lays out a column of text paragraphs and a fixed-height rule at several screen widths and checks
 * that the children sit directly under each other and that the column's own height is their sum
 * with the spacing. `ColumnPage` builds the objects once per text; the test then changes the
 * engine's screen facts and calls `layOut` itself, without running frames. It does so with a
 * left-to-right and a right-to-left second paragraph.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/default_faces.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_column.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A column of three paragraphs and a fixed 40-unit rule between the first two, on a layer of
// density-independent units, in a rectangle `width` units wide.
struct ColumnPage {
    TestEngine t;
    SceneObject* content = nullptr;
    UiColumn* column = nullptr;
    const Font* face = nullptr;

    // The children come in the order that `rectOf` and the test index them by: 0 is the long
    // paragraph, 1 the rule, 2 the paragraph given here, 3 the short one.
    explicit ColumnPage(const char* second) {
        face = addDefaultFaces(t->fonts());
        SceneObject& layer = t->createObject("layer");
        layer.addComponent<UiLayer>();
        layer.addComponent<UiLayerScaler>().scaleMode = UiLayerScaler::ScaleMode::densityIndependent;
        content = &layer.createChild("content");
        auto& rect = content->addComponent<UiRect>();
        // Tied to the layer's top edge over its whole width, with the pivot on top, so a growing
        // height extends downwards. The width is the layer's less 32 units; the height of 10 is
        // only a start, which the column replaces.
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.sizeDelta = {-32.0f, 10.0f};
        column = &content->addComponent<UiColumn>();
        column->spacing = 16.0f;
        paragraph("one", "The River's Journey: an illustrated book with augmented reality, five pages that follow "
                         "a drop of water from the snow on the peaks to the sea.");
        SceneObject& rule = content->createChild("rule");
        auto& r = rule.addComponent<UiRect>();
        r.anchorMin = {0.0f, 1.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.sizeDelta = {0.0f, 40.0f};
        paragraph("two", second);
        paragraph("three", "Story and texts: the content team.");
    }
    void paragraph(const char* name, const std::string& text) {
        SceneObject& p = content->createChild(name);
        auto& r = p.addComponent<UiRect>();
        r.anchorMin = {0.0f, 1.0f};
        r.anchorMax = {1.0f, 1.0f};
        r.sizeDelta = {0.0f, 5.0f};  // a height the column replaces
        auto& l = p.addComponent<RightToLeftLabel>();
        l.text = text;
        l.fontSize = 16;
    }
    // The rectangle of child `i`; the child must have a UiRect, as the pointer is followed
    // unchecked.
    [[nodiscard]] const UiRect& rectOf(std::size_t i) const { return *content->child(i).getComponent<UiRect>(); }
};

TEST(UiColumn, StacksItsChildrenByTheirWrappedTextAtEveryWidth) {
    for (const char* second : {"Scenes: simple models built from boxes on each page of the book.",
                               "المشاهد: مجسمات بسيطة من المكعبات تُبنى على كل صفحة من صفحات الكتاب."}) {
        ColumnPage page(second);
        ASSERT_NE(page.face, nullptr);
        // Starts again for each text, since the widths below go from wide to narrow again.
        float lastFirstHeight = 0.0f;
        // At 320 dpi a unit is two pixels, so the layer is 640, 360 and 320 units wide and the
        // column 608, 328 and 288.
        for (const int width : {1280, 720, 640}) {
            SCOPED_TRACE(testing::Message() << second << " " << width);
            page.t->facts().screenWidth = width;
            page.t->facts().screenHeight = 1280;
            page.t->facts().screenDpi = 320.0f;
            // Must come after the facts are set, as the wrapping depends on the width they give.
            page.column->layOut();
            // The distance from the column's top to the top of the next child, built up from the
            // heights the layout gave. With four children it ends at their heights plus 3 × 16.
            float depth = 0.0f;
            for (std::size_t i = 0; i < page.content->childCount(); ++i) {
                const UiRect& r = page.rectOf(i);
                // Spacing goes between children only, not above the first or below the last.
                if (i > 0) depth += 16.0f;
                EXPECT_FLOAT_EQ(r.anchoredPosition.y, -depth) << i;  // right under the one before
                // The rule never sets a pivot, nor do the paragraphs: the column must put it on
                // the top edge, or `anchoredPosition.y` would not be the child's top.
                EXPECT_EQ(r.pivot.y, 1.0f);
                depth += r.rectSize().y;
            }
            EXPECT_FLOAT_EQ(page.content->getComponent<UiRect>()->rectSize().y, depth);
            EXPECT_EQ(page.rectOf(1).rectSize().y, 40.0f);  // no label: its own height
            // One line of a 16-unit face is about 22 units; the long paragraph takes more lines
            // as the screen narrows, the short one stays on one.
            const float first = page.rectOf(0).rectSize().y;
            // Strictly higher at each step: even 328 to 288 units must cost the long paragraph
            // another line.
            EXPECT_GT(first, lastFirstHeight);
            lastFirstHeight = first;
            EXPECT_NEAR(page.rectOf(3).rectSize().y, 22.0f, 4.0f);
        }
    }
}

}  // namespace
