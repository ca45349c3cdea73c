/*
 * Checks the numbers a UI layer is laid out and driven by: pixels per unit, the landscape
 * arrangement of a rectangle, the drag threshold, the event system in charge and the screen
 * density with its fallback. It also covers the startup splash, which moves on only when it is
 * drawn and ends early if the scene under it is replaced. Most tests are tables of cases; those
 * that depend on the screen write its size or density into the engine's facts before reading a
 * result.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/engine/splash.h"
#include "platform/engine/ui_layer.h"
#include "platform/engine/ui_layout.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(UiLayerScaler, ScreenPixelsPerUnitInEachMode) {
    struct Case {
        UiLayerScaler::ScaleMode mode;
        Vec2 reference;
        float match;
        Vec2 minimumCanvas;
        int width, height;
        float dpi;
        float expected;
    };
    using Mode = UiLayerScaler::ScaleMode;
    // A zero on an axis of the minimum canvas sets no minimum there; zero on both switches it off.
    const Vec2 none(0.0f);
    const Vec2 dialog(800.0f, 600.0f);
    // With a match between 0 and 1 the two ratios are blended by their logarithms: 5120/2560 = 2
    // and 720/1440 = 0.5 give 1, where a plain average would give 1.25. With a minimum canvas the
    // factor is the smallest of dpi/160 and the screen's size over the minimum per axis: for
    // 1280x720 at 320 dpi that is the least of 2, 1280/800 = 1.6 and 720/600 = 1.2.
    const Case cases[] = {
        {Mode::constantPixelSize, {2560, 1440}, 0.5f, none, 1920, 1080, 320, 1.0f},
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.0f, none, 1280, 1440, 320, 0.5f},   // width only
        {Mode::scaleWithScreenSize, {2560, 1440}, 1.0f, none, 1280, 720, 320, 0.5f},    // height only
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.5f, none, 5120, 720, 320, 1.0f},    // x2 and x0.5 cancel
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.5f, none, 1920, 1080, 320, 0.75f},  // same aspect
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.5f, none, 0, 1080, 320, 1.0f},      // no screen yet
        {Mode::scaleWithScreenSize, {0, 1440}, 0.5f, none, 1920, 1080, 320, 1.0f},      // no reference
        // One unit is one dp: dpi / 160 pixels, whatever the screen's size.
        {Mode::densityIndependent, {2560, 1440}, 0.5f, none, 1280, 720, 320, 2.0f},
        {Mode::densityIndependent, {2560, 1440}, 0.5f, none, 640, 480, 320, 2.0f},
        {Mode::densityIndependent, {}, 0.0f, none, 1080, 1920, 420, 2.625f},
        {Mode::densityIndependent, {}, 0.0f, none, 1080, 1920, 0, 1.0f},  // no density: fallback
        // A minimum canvas shrinks the factor on a screen with fewer dp, on the tighter axis.
        {Mode::densityIndependent, {}, 0.0f, dialog, 1280, 720, 320, 1.2f},    // 600 high
        {Mode::densityIndependent, {}, 0.0f, dialog, 720, 1280, 320, 0.9f},    // 800 wide
        {Mode::densityIndependent, {}, 0.0f, dialog, 640, 480, 320, 0.8f},     // both
        {Mode::densityIndependent, {}, 0.0f, dialog, 1080, 1920, 420, 1.35f},
        {Mode::densityIndependent, {}, 0.0f, dialog, 2000, 1500, 160, 1.0f},   // room enough: dp
        {Mode::densityIndependent, {}, 0.0f, {800, 0}, 1280, 720, 320, 1.6f},  // width only
    };
    TestEngine t;
    auto& scaler = t->createObject("layer").addComponent<UiLayerScaler>();
    // One scaler serves all rows, so each row sets every field the factor is worked out from; the
    // screen comes in as arguments, not from the engine's facts.
    for (const Case& c : cases) {
        scaler.scaleMode = c.mode;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        scaler.minimumCanvas = c.minimumCanvas;
        EXPECT_NEAR(scaler.scaleFactor(c.width, c.height, c.dpi), c.expected, 1e-5f)
            << static_cast<int>(c.mode) << " " << c.width << "x" << c.height << " at " << c.dpi << " match " << c.match;
    }
}

TEST(UiLandscapeRect, TakesThePlaceOfTheRectsOwnValuesWhileTheScreenIsWiderThanHigh) {
    TestEngine t;
    SceneObject& layer = t->createObject("layer");
    layer.addComponent<UiLayer>();
    SceneObject& box = layer.createChild("box");
    auto& rect = box.addComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {100.0f, 50.0f};
    auto& wide = box.addComponent<UiLandscapeRect>();
    // Anchored along the bottom edge from the left corner to the middle: on an 800 wide screen
    // that is 400 wide plus a `sizeDelta` of 0, and 30 high. The pivot in the lower left corner
    // makes `anchoredPosition` that corner's place, (10,20).
    wide.anchorMin = {0.0f, 0.0f};
    wide.anchorMax = {0.5f, 0.0f};
    wide.pivot = {0.0f, 0.0f};
    wide.anchoredPosition = {10.0f, 20.0f};
    wide.sizeDelta = {0.0f, 30.0f};
    struct Case {
        int width, height;
        bool landscapeEnabled;
        Vec2 size, lowerLeft;  // on the screen, in pixels
    };
    // The centred rectangle's corner is half the screen less half its size: for 400x800 that is
    // 200 - 50 = 150 and 400 - 25 = 375.
    const Case cases[] = {
        {400, 800, true, {100, 50}, {150, 375}},  // portrait: the rectangle's own values
        {800, 400, true, {400, 30}, {10, 20}},    // landscape: half the width, at the corner
        {800, 800, true, {100, 50}, {350, 375}},  // square counts as portrait
        {800, 400, false, {100, 50}, {350, 175}}, // a switched-off arrangement is not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.landscapeEnabled ? "" : " off"));
        // The screen size is given twice: `walkUiLayer` takes it as an argument, while
        // `rect.rectSize()` at the end has only the engine's facts to go by. Both must name the
        // same screen.
        t->facts().screenWidth = c.width;
        t->facts().screenHeight = c.height;
        wide.setEnabled(c.landscapeEnabled);
        std::optional<UiNode> node;
        walkUiLayer(*layer.getComponent<UiLayer>(), {float(c.width), float(c.height)}, [&](const UiNode& n) {
            if (n.object == &box) node = n;
            return true;
        });
        // Stays empty if the walk never came to the box, and the checks below dereference it.
        ASSERT_TRUE(node);
        EXPECT_EQ(node->rectSize, c.size);
        // `rectMin` is in the node's own space; `placement` takes it to screen pixels.
        EXPECT_EQ(node->placement.apply(node->rectMin), c.lowerLeft);
        EXPECT_EQ(rect.rectSize(), c.size);  // what code reads agrees with what is laid out
    }
}

TEST(UiEventSystem, DragThresholdScalesWithDensityInWholePixelsAndNeverShrinks) {
    struct Case {
        int threshold;
        float dpi;
        int expected;
    };
    // The threshold is multiplied by dpi/160 and cut to whole pixels: 10 × 420/160 = 26.25 gives
    // 26. At 100 dpi that would be 6, so the given 10 stands.
    const Case cases[] = {
        {10, 420.0f, 26},  // 26.25 rounds down
        {10, 160.0f, 10},
        {10, 100.0f, 10},  // a low density keeps the larger given value
        {5, 480.0f, 15},
        {10, 0.0f, 10},    // unknown density
        {0, 420.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dragThresholdForDensity(c.threshold, c.dpi), c.expected) << c.threshold << " at " << c.dpi;
}

TEST(UiEventSystem, CurrentIsTheFirstOneInEffect) {
    TestEngine t;
    EXPECT_EQ(UiEventSystem::current(*t), nullptr);
    SceneObject& off = t->createObject("off");
    off.addComponent<UiEventSystem>();
    // Created first but inactive, so it must be passed over for the later one.
    off.setActive(false);
    auto& on = t->createObject("on").addComponent<UiEventSystem>();
    EXPECT_EQ(UiEventSystem::current(*t), &on);
    EXPECT_FLOAT_EQ(screenDpi(*t), t->facts().screenDpi);
}

TEST(ScreenDensity, AReportedDensityIsTakenAndNoneFallsBack) {
    struct Case {
        float reported;
        float expected;
    };
    // Not a number needs its own row, because it compares false with zero either way and a check
    // for `<= 0` alone would let it through.
    const Case cases[] = {
        {320.0f, 320.0f},
        {0.0f, fallbackScreenDpi},
        {-1.0f, fallbackScreenDpi},
        {std::numeric_limits<float>::quiet_NaN(), fallbackScreenDpi},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t->facts().screenDpi = c.reported;
        EXPECT_FLOAT_EQ(screenDpi(*t), c.expected) << c.reported;
    }
}

TEST(StartupSplash, PlaysForItsDurationOfDrawnFramesOnly) {
    TestEngine t;
    StartupSplash& splash = StartupSplash::of(*t);
    // One splash per engine: asking again gives the same object, so its state is shared by all who
    // ask.
    EXPECT_EQ(&StartupSplash::of(*t), &splash);
    EXPECT_TRUE(splash.finished());  // nothing begun

    splash.duration = 0.1f;
    splash.begin();
    EXPECT_FALSE(splash.finished());
    t.step(10);  // frames that do not draw the splash do not advance it
    EXPECT_EQ(splash.framesDrawn(), 0u);
    int drawn = 0;
    // The limit of 100 ends the loop if the splash never finishes; the count below then fails
    // instead of the test hanging.
    while (!splash.finished() && drawn < 100) {
        t.step();
        splash.draw();
        ++drawn;
    }
    EXPECT_EQ(drawn, 6);  // 6 × 1/60 s reach 0.1 s
    EXPECT_EQ(splash.framesDrawn(), 6u);
    // Drawing a finished splash does nothing, so the count stays at 6.
    splash.draw();
    EXPECT_EQ(splash.framesDrawn(), 6u);
}

TEST(StartupSplash, EndsWhenAnotherSceneReplacesTheOneItBeganOver) {
    TestEngine t;
    t->scenes().registerScene("first", [](Engine&, Scene&) {});
    t->scenes().registerScene("next", [](Engine&, Scene&) {});
    t->scenes().loadSceneAsync("first");
    // Enough frames for "first" to be loaded, so that the splash begins over that scene and not
    // during its loading.
    t.step(SceneManager::loadFrames + 2);
    StartupSplash& splash = StartupSplash::of(*t);
    splash.begin();
    auto load = t->scenes().loadSceneAsync("next");
    int drawn = 0;
    // Each round draws before it steps, so the splash is checked and drawn in every frame up to
    // the one that completes the load. The limit of 20 keeps a load that never ends from hanging
    // the test.
    while (!load->isDone && drawn < 20) {  // it plays on while the next scene loads
        EXPECT_TRUE(splash.playing()) << drawn;
        splash.draw();
        t.step();
        ++drawn;
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_TRUE(splash.finished());
    // Its time was not up yet, so it was the change of scene that ended it.
    EXPECT_LT(splash.elapsed(), splash.duration);
    splash.draw();  // and draws no more
    EXPECT_EQ(splash.framesDrawn(), static_cast<std::uint32_t>(drawn));
    splash.begin();  // a splash begun over the new scene plays again
    EXPECT_TRUE(splash.playing());
}

}  // namespace
