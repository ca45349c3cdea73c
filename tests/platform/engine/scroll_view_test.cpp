#include "platform/engine/scroll_view.h"

#include <gtest/gtest.h>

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

}  // namespace
