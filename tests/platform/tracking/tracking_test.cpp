#include <gtest/gtest.h>

#include "platform/tracking.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(TrackingPackage, InitialisesOncePerEngineAndSurvivesSceneLoads) {
    TestEngine t;
    t->registerScene("next", [](Engine&, Scene&) {});
    EXPECT_EQ(TrackingPackage::of(*t), nullptr);
    TrackingPackage& package = TrackingPackage::initialise(*t);
    EXPECT_EQ(&TrackingPackage::initialise(*t), &package);
    EXPECT_TRUE(package.initialised());
    Ref<TrackingPackage> ref(package);
    t->loadSceneAsync("next");
    t.step(Engine::loadFrames);
    EXPECT_TRUE(ref);
    EXPECT_EQ(TrackingPackage::of(*t), &package);
}

TEST(TrackingPackage, AnInitialisationErrorIsShownOnlyByDisplaysInEffect) {
    TestEngine t;
    auto& shown = t->createObject("ARCamera").addComponent<TrackingInitErrorDisplay>();
    auto& silenced = t->createObject("OtherCamera").addComponent<TrackingInitErrorDisplay>();
    silenced.setEnabled(false);
    TrackingPackage::initialise(*t).reportInitialisationError("no camera");
    EXPECT_FALSE(TrackingPackage::of(*t)->initialised());
    EXPECT_EQ(shown.shownError(), "no camera");
    EXPECT_EQ(silenced.shownError(), "");
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Tracking initialisation failed: no camera"});
}

}  // namespace
