#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/splash.h"
#include "platform/engine/ui_layer.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(UiLayerScaler, ScaleWithScreenSizeBlendsWidthAndHeightOnALogScale) {
    struct Case {
        UiLayerScaler::ScaleMode mode;
        Vec2 reference;
        float match;
        int width, height;
        float expected;
    };
    using Mode = UiLayerScaler::ScaleMode;
    const Case cases[] = {
        {Mode::constantPixelSize, {2560, 1440}, 0.5f, 1920, 1080, 1.0f},
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.0f, 1280, 1440, 0.5f},   // width only
        {Mode::scaleWithScreenSize, {2560, 1440}, 1.0f, 1280, 720, 0.5f},    // height only
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.5f, 5120, 720, 1.0f},    // x2 and x0.5 cancel
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.5f, 1920, 1080, 0.75f},  // same aspect
        {Mode::scaleWithScreenSize, {2560, 1440}, 0.5f, 0, 1080, 1.0f},      // no screen yet
        {Mode::scaleWithScreenSize, {0, 1440}, 0.5f, 1920, 1080, 1.0f},      // no reference
    };
    TestEngine t;
    auto& scaler = t->createObject("layer").addComponent<UiLayerScaler>();
    for (const Case& c : cases) {
        scaler.scaleMode = c.mode;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.scaleFactor(c.width, c.height), c.expected, 1e-5f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(UiEventSystem, DragThresholdScalesWithDensityInWholePixelsAndNeverShrinks) {
    struct Case {
        int threshold;
        float dpi;
        int expected;
    };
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
    EXPECT_EQ(&StartupSplash::of(*t), &splash);
    EXPECT_TRUE(splash.finished());  // nothing begun

    splash.duration = 0.1f;
    splash.begin();
    EXPECT_FALSE(splash.finished());
    t.step(10);  // frames that do not draw the splash do not advance it
    EXPECT_EQ(splash.framesDrawn(), 0u);
    int drawn = 0;
    while (!splash.finished() && drawn < 100) {
        t.step();
        splash.draw();
        ++drawn;
    }
    EXPECT_EQ(drawn, 6);  // 6 × 1/60 s reach 0.1 s
    EXPECT_EQ(splash.framesDrawn(), 6u);
    splash.draw();
    EXPECT_EQ(splash.framesDrawn(), 6u);
}

TEST(StartupSplash, EndsWhenAnotherSceneReplacesTheOneItBeganOver) {
    TestEngine t;
    t->scenes().registerScene("first", [](Engine&, Scene&) {});
    t->scenes().registerScene("next", [](Engine&, Scene&) {});
    t->scenes().loadSceneAsync("first");
    t.step(SceneManager::loadFrames + 2);
    StartupSplash& splash = StartupSplash::of(*t);
    splash.begin();
    auto load = t->scenes().loadSceneAsync("next");
    int drawn = 0;
    while (!load->isDone && drawn < 20) {  // it plays on while the next scene loads
        EXPECT_TRUE(splash.playing()) << drawn;
        splash.draw();
        t.step();
        ++drawn;
    }
    ASSERT_TRUE(load->isDone);
    EXPECT_TRUE(splash.finished());
    EXPECT_LT(splash.elapsed(), splash.duration);
    splash.draw();  // and draws no more
    EXPECT_EQ(splash.framesDrawn(), static_cast<std::uint32_t>(drawn));
    splash.begin();  // a splash begun over the new scene plays again
    EXPECT_TRUE(splash.playing());
}

}  // namespace
