// The scroll view: its range rule on its own, then driven through the frame loop by the UI
// pointer as a person drives it (a finger's drag, a fling, the wheel, taps on what it holds).
#include "platform/engine/scroll_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/input.h"
#include "platform/engine/ui_layer.h"
#include "platform/engine/ui_layout.h"
#include "platform/engine/ui_pointer.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// A 400 x 300 viewport over content of the given size, anchored at its top left.
struct ScrollWorld {
    explicit ScrollWorld(Vec2 contentSize) {
        SceneObject& viewportObject = t->createObject("Viewport");
        auto& viewport = viewportObject.addComponent<UiRect>();
        viewport.sizeDelta = {400.0f, 300.0f};
        auto& content = viewportObject.createChild("Content").addComponent<UiRect>();
        content.anchorMin = content.anchorMax = content.pivot = {0.0f, 1.0f};
        content.sizeDelta = contentSize;
        view = &viewportObject.addComponent<ScrollView>();
        view->viewport = &viewport;
        view->content = &content;
    }
    [[nodiscard]] Vec2 position() const { return view->content->anchoredPosition; }
    TestEngine t;
    ScrollView* view = nullptr;
};

TEST(ScrollView, MovesTheContentWithinHowFarItReachesPastTheViewport) {
    struct Case {
        Vec2 content;
        bool horizontal;
        Vec2 delta;
        Vec2 expected;
    };
    const Case cases[] = {
        {{400, 1000}, false, {0, 250}, {0, 250}},    // down the page
        {{400, 1000}, false, {0, 900}, {0, 700}},    // not past its end
        {{400, 1000}, false, {0, -50}, {0, 0}},      // not above its top
        {{400, 1000}, false, {-80, 10}, {0, 10}},    // a vertical view does not move sideways
        {{400, 200}, false, {0, 120}, {0, 0}},       // content that fits stays
        {{1000, 300}, true, {-900, 0}, {-600, 0}},   // to the right, up to its right edge
        {{1000, 300}, true, {50, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        ScrollWorld w(c.content);
        w.view->horizontal = c.horizontal;
        w.view->scrollBy(c.delta);
        EXPECT_EQ(w.position(), c.expected) << c.content.x << "x" << c.content.y << " by " << c.delta.y;
    }
}

TEST(ScrollView, ReportsWhereTheContentStandsInItsRange) {
    ScrollWorld w({400, 1100});
    EXPECT_EQ(w.view->scrollRange(), Vec2(0, 800));
    w.view->scrollBy({0, 200});
    EXPECT_EQ(w.view->normalizedPosition(), Vec2(0, 0.25f));
    w.view->content->anchoredPosition = {0, 0};  // a page shown again starts at its top
    EXPECT_EQ(w.view->normalizedPosition(), Vec2(0, 0));
}

// A screen-space layer (one unit a pixel, screen 1080 x 1920) with a 600 x 800 scroll view at
// the centre, screen y 560 to 1360. Its content is `rows` rows of 200, each a button that
// counts its clicks; optionally a slider as the last row.
class ScrollByPointer : public ::testing::Test {
protected:
    static constexpr int rows = 10;
    static constexpr float rowHeight = 200.0f;
    static constexpr float viewTop = 1360.0f;
    static constexpr float viewBottom = 560.0f;
    static constexpr float range = rows * rowHeight - 800.0f;

    void SetUp() override {
        InputModule::attach(*t, input);
        UiPointerModule::attach(*t, pointer);
        SceneObject& layer = t->createObject("Layer");
        layer.addComponent<UiLayer>();
        SceneObject& scroll = layer.createChild("Scroll");
        scroll.addComponent<UiRect>().sizeDelta = {600.0f, 800.0f};
        SceneObject& viewportObject = scroll.createChild("Viewport");
        auto& viewport = viewportObject.addComponent<UiRect>();
        viewport.anchorMin = {0.0f, 0.0f};
        viewport.anchorMax = {1.0f, 1.0f};
        viewport.sizeDelta = {0.0f, 0.0f};
        SceneObject& contentObject = viewportObject.createChild("Content");
        auto& content = contentObject.addComponent<UiRect>();
        content.anchorMin = {0.0f, 1.0f};
        content.anchorMax = {1.0f, 1.0f};
        content.pivot = {0.0f, 1.0f};
        content.sizeDelta = {0.0f, rows * rowHeight};
        for (int i = 0; i < rows; ++i) {
            SceneObject& row = contentObject.createChild("Row");
            auto& rect = row.addComponent<UiRect>();
            rect.anchorMin = {0.0f, 1.0f};
            rect.anchorMax = {1.0f, 1.0f};
            rect.pivot = {0.5f, 1.0f};
            rect.anchoredPosition = {0.0f, -rowHeight * static_cast<float>(i)};
            rect.sizeDelta = {0.0f, rowHeight - 10.0f};
            row.addComponent<UiImage>();
            row.addComponent<Button>().addListener([this, i] { ++clicks[i]; });
        }
        view = &scroll.addComponent<ScrollView>();
        view->viewport = &viewport;
        view->content = &content;
        t.step();
    }
    [[nodiscard]] float scrolled() const { return view->content->anchoredPosition.y; }
    // The screen point in the middle of row `i`, where it stands now.
    [[nodiscard]] Vec2 rowCentre(int i) const {
        return {540.0f, viewTop + scrolled() - rowHeight * static_cast<float>(i) - rowHeight / 2.0f + 5.0f};
    }
    // Presses at `from`, moves in `moves` equal steps to `to`, one a frame, rests there for
    // `rest` frames, and lets go.
    void drag(Vec2 from, Vec2 to, int moves, int rest = 0) {
        script.pointerDown(from);
        t.step();
        for (int k = 1; k <= moves; ++k) {
            script.pointerMove(from + (to - from) * (static_cast<float>(k) / static_cast<float>(moves)));
            t.step();
        }
        t.step(rest);
        script.pointerUp(to);
        t.step();
    }
    void tap(Vec2 at) { drag(at, at, 0); }

    TestEngine t;
    ScriptedInputSource script;
    InputModule input{script};
    UiPointerModule pointer;
    ScrollView* view = nullptr;
    int clicks[rows] = {};
};

TEST_F(ScrollByPointer, ADragMovesTheContentWithTheFingerFromTheThresholdOnWithinBothEnds) {
    struct Case {
        float fingerUp;  // screen pixels the finger travels upwards (down when negative)
        float expected;
    };
    const Case cases[] = {
        {300.0f, 270.0f},     // the first 30 px step crosses the 10 px threshold: the rest moves it
        {-300.0f, 0.0f},      // not above the top
        {3000.0f, range},     // not past the end
    };
    for (const Case& c : cases) {
        view->content->anchoredPosition = {0.0f, 0.0f};
        t.step();
        // Ten steps, then a rest before letting go: no speed is left for a glide.
        drag({540.0f, 900.0f}, {540.0f, 900.0f + c.fingerUp}, 10, 10);
        EXPECT_FLOAT_EQ(scrolled(), c.expected) << c.fingerUp;
        EXPECT_FALSE(view->moving());
        t.step(30);
        EXPECT_FLOAT_EQ(scrolled(), c.expected) << c.fingerUp;
    }
    // Back down from the end, as far as the top.
    drag({540.0f, 1300.0f}, {540.0f, 600.0f}, 10, 10);
    EXPECT_FLOAT_EQ(scrolled(), range - 630.0f);
    EXPECT_EQ(std::count(std::begin(clicks), std::end(clicks), 0), rows);  // no drag was a tap
}

TEST_F(ScrollByPointer, AFlingGlidesOnAndSettlesWithinItsRange) {
    drag({540.0f, 700.0f}, {540.0f, 1000.0f}, 5);  // 60 px a frame, let go while moving
    const float atRelease = scrolled();
    EXPECT_TRUE(view->moving());
    t.step();
    EXPECT_GT(scrolled(), atRelease);
    int frames = 0;
    while (view->moving() && frames < 600) {
        t.step();
        ++frames;
    }
    EXPECT_LT(frames, 120);  // settles within two seconds
    const float settled = scrolled();
    EXPECT_GT(settled, atRelease + 100.0f);
    EXPECT_LT(settled, atRelease + 2000.0f);
    t.step(30);
    EXPECT_EQ(scrolled(), settled);

    // A fling towards the end stops there, without going past it.
    view->scrollBy({0.0f, range - 100.0f - scrolled()});
    drag({540.0f, 700.0f}, {540.0f, 1000.0f}, 5);
    t.step(120);
    EXPECT_FLOAT_EQ(scrolled(), range);
    EXPECT_FALSE(view->moving());
}

TEST_F(ScrollByPointer, APressOnAGlideStopsItWithoutATapAndAPageResetStaysAtItsTop) {
    drag({540.0f, 700.0f}, {540.0f, 1000.0f}, 5);
    t.step(2);
    ASSERT_TRUE(view->moving());
    const int row = static_cast<int>((viewTop + scrolled() - 960.0f) / rowHeight);  // at the view's middle
    const Vec2 onRow = rowCentre(row);
    script.pointerDown(onRow);
    t.step();
    const float caught = scrolled();
    EXPECT_FALSE(view->moving());
    script.pointerUp(onRow);
    t.step(10);
    EXPECT_EQ(scrolled(), caught);
    EXPECT_EQ(std::count(std::begin(clicks), std::end(clicks), 0), rows);
    tap(rowCentre(row));  // the next tap is one
    EXPECT_EQ(clicks[row], 1);

    // Something else puts the content back at its top while it glides: it stays there.
    drag({540.0f, 700.0f}, {540.0f, 1000.0f}, 5);
    ASSERT_TRUE(view->moving());
    view->content->anchoredPosition = {0.0f, 0.0f};
    t.step(30);
    EXPECT_EQ(scrolled(), 0.0f);
}

TEST_F(ScrollByPointer, ATapWithinTheThresholdClicksTheRowUnderItAndOnlyWhereTheRowShows) {
    drag(rowCentre(2), rowCentre(2) + Vec2(0.0f, 8.0f), 2);  // within the threshold
    EXPECT_EQ(clicks[2], 1);
    drag(rowCentre(2), rowCentre(2) + Vec2(0.0f, 14.0f), 2);  // past it: a drag
    EXPECT_EQ(clicks[2], 1);
    // Scrolled down by two rows, row 1 lies above the viewport: a tap where it is drawn
    // (clipped away) reaches nothing, and the rows in view are where they are drawn.
    view->content->anchoredPosition = {0.0f, 2.0f * rowHeight};
    t.step();
    tap(rowCentre(1));
    EXPECT_EQ(clicks[1], 0);
    tap(rowCentre(2));
    EXPECT_EQ(clicks[2], 2);
    tap(rowCentre(5));
    EXPECT_EQ(clicks[5], 1);
}

TEST_F(ScrollByPointer, TheWheelScrollsTheViewUnderThePointerOnly) {
    struct Case {
        Vec2 pointer;
        float turns;
        float expected;
    };
    const Case cases[] = {
        {{540.0f, 900.0f}, -2.0f, 2.0f * ScrollView::wheelStep},  // towards the user: down the page
        {{540.0f, 900.0f}, 1.0f, ScrollView::wheelStep},
        {{540.0f, 1500.0f}, -1.0f, ScrollView::wheelStep},        // above the view: nothing
        {{540.0f, 900.0f}, 5.0f, 0.0f},                           // not above the top
        {{540.0f, 900.0f}, -100.0f, range},                       // not past the end
    };
    for (const Case& c : cases) {
        script.pointerMove(c.pointer);
        script.scroll(c.turns);
        t.step();
        EXPECT_FLOAT_EQ(scrolled(), c.expected) << c.turns << " at " << c.pointer.y;
    }
}

TEST_F(ScrollByPointer, ASliderInTheViewTakesADragAlongItAndLeavesOneAcrossItToTheView) {
    SceneObject& row = view->content->object().child(0);
    row.getComponent<Button>()->setEnabled(false);
    auto& slider = row.addComponent<Slider>();
    t.step();
    const float y = rowCentre(0).y;
    // Along it: the slider follows, the view stays.
    drag({400.0f, y}, {700.0f, y + 100.0f}, 10, 2);
    EXPECT_EQ(scrolled(), 0.0f);
    EXPECT_NEAR(slider.value(), 460.0f / 600.0f, 1e-4f);
    // Across it: the view scrolls, the slider keeps its value.
    drag({300.0f, y}, {320.0f, y + 300.0f}, 10, 10);
    EXPECT_FLOAT_EQ(scrolled(), 270.0f);
    EXPECT_NEAR(slider.value(), 460.0f / 600.0f, 1e-4f);
    // A tap on it sets it where it was let go.
    view->content->anchoredPosition = {0.0f, 0.0f};
    t.step();
    drag({390.0f, y}, {396.0f, y}, 2);
    EXPECT_NEAR(slider.value(), 156.0f / 600.0f, 1e-4f);
    EXPECT_EQ(scrolled(), 0.0f);
}

TEST(UiLayout, TheViewportClipsWhatLiesBelowItAndALayerInsideALayerIsItsOwn) {
    TestEngine t;
    SceneObject& layer = t->createObject("Layer");
    layer.addComponent<UiLayer>();
    SceneObject& scroll = layer.createChild("Scroll");
    auto& rect = scroll.addComponent<UiRect>();
    rect.sizeDelta = {400.0f, 300.0f};
    SceneObject& content = scroll.createChild("Content");
    content.addComponent<UiRect>().sizeDelta = {400.0f, 1000.0f};
    SceneObject& inner = layer.createChild("Inner");
    inner.addComponent<UiLayer>().sortingOrder = 1;
    inner.createChild("InInner").addComponent<UiImage>();
    auto& view = scroll.addComponent<ScrollView>();
    view.viewport = &rect;  // its own rectangle
    view.content = content.getComponent<UiRect>();
    t.step();

    std::vector<UiLayer*> layers;
    collectUiLayers(*t, layers);
    ASSERT_EQ(layers.size(), 2u);
    std::vector<std::string> walked;
    UiNode contentNode;
    walkUiLayer(*layers[0], {1080.0f, 1920.0f}, [&](const UiNode& node) {
        walked.push_back(node.object->name());
        if (node.object == &content) contentNode = node;
        return true;
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"Layer", "Scroll", "Content"}));
    ASSERT_TRUE(contentNode.clipped);
    EXPECT_EQ(contentNode.clipMin, Vec2(340.0f, 810.0f));
    EXPECT_EQ(contentNode.clipMax, Vec2(740.0f, 1110.0f));
    EXPECT_TRUE(contentNode.contains({540.0f, 1000.0f}));
    EXPECT_FALSE(contentNode.contains({540.0f, 1300.0f}));  // on the content, outside the view
}

}  // namespace
