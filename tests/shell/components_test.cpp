/*
 * Drives three shell components through a test engine, frame by frame, and checks what they leave
 * on scene objects and in the log. Each test builds its own engine, sets the inputs, attaches the
 * component and then steps, so the expectations depend on how many frames have run by then. The
 * splash tests also read the engine's StartupSplash state, because the overlay has to come and go
 * with it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/splash.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "shell/customized_splash_screen.h"
#include "shell/loading_indicator.h"
#include "shell/product_version.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(ProductVersion, WritesVersionAndTheVersionStringOntoItsLabel) {
    TestEngine t;
    // Set before the first step, because the labels have their text by the end of that step and
    // keep it.
    t->facts().versionName = "4.7.1";
    auto& rich = t->createObject("rich").addComponent<UiRichLabel>();
    rich.object().addComponent<shell::ProductVersion>();
    SceneObject& rtlObject = t->createObject("rtl");
    auto& rtl = rtlObject.addComponent<RightToLeftLabel>();
    rtlObject.addComponent<shell::ProductVersion>();
    // There is no label of either kind here, so the component has nothing to write to.
    SceneObject& bare = t->createObject("bare");
    bare.addComponent<shell::ProductVersion>();
    t.step();
    EXPECT_EQ(rich.text, "Version 4.7.1");
    EXPECT_EQ(rtl.text, "Version 4.7.1");
    EXPECT_TRUE(t.log.lines().empty());  // the bare one reports nothing
    t->facts().versionName = "9";
    t.step();
    EXPECT_EQ(rich.text, "Version 4.7.1");  // written once
    EXPECT_EQ(shell::ProductVersion::labelText(ARC_VERSION_NAME), std::string("Version ") + ARC_VERSION_NAME);
}

TEST(LoadingIndicator, TurnsTenDegreesClockwisePerRenderedFrameWhateverTheFrameTime) {
    TestEngine t;
    SceneObject& spinner = t->createObject("spinner");
    spinner.addComponent<UiRect>();
    auto& indicator = spinner.addComponent<shell::LoadingIndicator>();
    // From 1 ms to half a second: a turn scaled by frame time could not match the same angle for
    // each of them.
    const float deltas[] = {1.0f / 60.0f, 0.5f, 0.001f, 1.0f / 30.0f, 0.2f};
    int frames = 0;
    for (float d : deltas) {
        t.setDelta(d);
        t.step();
        ++frames;
        // Built afresh from the frame count, negative about z for clockwise: after frame 3 it is
        // -30 degrees.
        const Quat expected = glm::angleAxis(glm::radians(-10.0f * frames), Vec3(0, 0, 1));
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared; for unit quaternions 1 means equal.
        EXPECT_NEAR(std::abs(glm::dot(spinner.transform().localRotation(), expected)), 1.0f, 1e-5f) << frames;
    }
    EXPECT_EQ(indicator.rotationPerFrame(), Vec3(0.0f, 0.0f, -10.0f));
    // Many turns later it is still a pure rotation, 10 degrees per frame on from the start.
    t.setDelta(1.0f / 30.0f);
    // Five frames have run, so this steps 3595 more: 3600 frames of 10 degrees make 36000 degrees,
    // exactly 100 turns, which ends at the identity rotation.
    t.step(3600 - frames);
    EXPECT_NEAR(glm::length(spinner.transform().localRotation()), 1.0f, 1e-6f);
    EXPECT_NEAR(std::abs(glm::dot(spinner.transform().localRotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-4f);
}

TEST(CustomizedSplashScreen, ShowsItsTextOverlayWhileTheEngineSplashPlaysAndRemovesItAfter) {
    TestEngine t;
    // Shortened before the component is created, so that a few frames play it through.
    StartupSplash::of(*t).duration = 0.04f;
    t->createObject("splash").addComponent<shell::CustomizedSplashScreen>();
    t.step();
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Showing splash screen"});
    SceneObject& overlay = require(t->find("splashObject"));
    const auto& layer = require(overlay.getComponent<UiLayer>());
    EXPECT_EQ(layer.renderMode, UiLayer::RenderMode::screenSpaceOverlay);
    EXPECT_EQ(layer.sortingOrder, 10);
    EXPECT_EQ(layer.additionalShaderChannels, ShaderChannels::none);
    const auto& scaler = require(overlay.getComponent<UiLayerScaler>());
    EXPECT_EQ(scaler.scaleMode, UiLayerScaler::ScaleMode::scaleWithScreenSize);
    EXPECT_EQ(scaler.referenceResolution, Vec2(2560.0f, 1440.0f));
    EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight, 0.5f);
    SceneObject& text = require(overlay.findChild("splashText"));
    const auto& rect = require(text.getComponent<UiRect>());
    EXPECT_EQ(rect.anchorMin, Vec2(0.0f, 0.5f));
    EXPECT_EQ(rect.anchorMax, Vec2(1.0f, 0.5f));
    EXPECT_EQ(rect.pivot, Vec2(0.5f, 0.5f));
    EXPECT_EQ(rect.anchoredPosition, Vec2(0.0f, 0.0f));
    const auto& label = require(text.getComponent<UiRichLabel>());
    EXPECT_EQ(label.text, "Hello WORLD!!!!!!");
    EXPECT_EQ(label.fontSize, 100);
    EXPECT_EQ(label.color, Color::black);
    EXPECT_EQ(label.alignment, TextAnchor::middleCenter);
    EXPECT_TRUE(label.alignByGeometry);

    // Step by step until the splash is over: the overlay stays exactly as long as the line has
    // not been written, and is gone from the frame that writes it on.
    int frames = 0;
    // The cap of 20 makes a splash that never finishes fail the count below instead of looping
    // forever.
    while (!t.log.contains("Finished showing splash screen") && frames < 20) {
        EXPECT_NE(t->find("splashObject"), nullptr) << frames;
        t.step();
        ++frames;
    }
    EXPECT_EQ(frames, 3);  // 3 drawn frames pass 0.04 s; the fourth frame finds it finished
    EXPECT_EQ(StartupSplash::of(*t).framesDrawn(), 3u);
    EXPECT_EQ(t->find("splashObject"), nullptr);
    t.step();
    EXPECT_EQ(t->find("splashObject"), nullptr);
    // Further frames must add nothing: the log still holds just the start line and the finish
    // line.
    t.step(10);
    EXPECT_EQ(t.log.lines().size(), 2u);
}

TEST(CustomizedSplashScreen, ASceneThatReplacesItsOwnEndsTheSplashAndTakesTheOverlay) {
    TestEngine t;
    t->scenes().registerScene("first", [](Engine& e, Scene&) {
        e.createObject("splash").addComponent<shell::CustomizedSplashScreen>();
    });
    t->scenes().registerScene("next", [](Engine& e, Scene&) { e.createObject("content"); });
    t->scenes().loadSceneAsync("first");
    t.step(SceneManager::loadFrames + 2);
    // ASSERT leaves the test on failure, since the steps below need a splash that has started.
    ASSERT_TRUE(t.log.contains("Showing splash screen"));
    // Kept across loads, as the gate keeps it, so that it could play on.
    t->scenes().keepAcrossLoads(require(t->find("splash")));
    ASSERT_TRUE(StartupSplash::of(*t).playing());
    t->scenes().loadSceneAsync("next");
    for (int i = 0; i < 10 && !t.log.contains("Finished showing splash screen"); ++i) t.step();
    EXPECT_TRUE(t.log.contains("Finished showing splash screen"));
    EXPECT_TRUE(StartupSplash::of(*t).finished());
    // Less time than the duration has passed, so the splash was ended by the scene change and did
    // not run out.
    EXPECT_LT(StartupSplash::of(*t).elapsed(), StartupSplash::of(*t).duration);
    EXPECT_EQ(t->find("splashObject"), nullptr);
    EXPECT_NE(t->find("content"), nullptr);
}

}  // namespace
