#include <gtest/gtest.h>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class Marker : public Component {};

TEST(Scenes, ALoadActivatesAfterItsProgressFramesAndReplacesTheSceneButKeptObjects) {
    TestEngine t;
    t->registerScene("one", [](Engine& e, Scene&) { e.createObject("from one").addComponent<Marker>(); });
    t->registerScene("two", [](Engine& e, Scene&) { e.createObject("from two"); });
    t->loadSceneAsync("one");
    t.step(Engine::loadFrames);
    ASSERT_NE(t->find("from one"), nullptr);
    SceneObject& kept = t->createObject("kept");
    kept.createChild("kept child");
    t->keepAcrossLoads(kept.child(0));  // keeps the whole root above it
    Ref<Marker> marker(t->find("from one")->getComponent<Marker>());

    auto load = t->loadSceneAsync("two");
    std::vector<float> progress;
    for (int i = 0; i < Engine::loadFrames; ++i) {
        t.step();
        progress.push_back(load->progress);
    }
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(marker);
    EXPECT_EQ(t->find("from one"), nullptr);
    EXPECT_NE(t->find("from two"), nullptr);
    EXPECT_NE(t->find("kept child"), nullptr);
    EXPECT_EQ(t->activeScene()->name(), "two");
}

TEST(Scenes, HeldActivationStopsAtPointNineAndNeverActivatesBelowIt) {
    TestEngine t;
    t->registerScene("held", [](Engine& e, Scene&) { e.createObject("held object"); });
    auto load = t->loadSceneAsync("held");
    load->allowSceneActivation = false;
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        t.step();
        EXPECT_GE(load->progress, last);
        EXPECT_LE(load->progress, 0.9f);
        EXPECT_FALSE(load->isDone);
        EXPECT_EQ(t->find("held object"), nullptr);
        last = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    load->allowSceneActivation = true;
    t.step();
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_NE(t->find("held object"), nullptr);
}

TEST(Scenes, UnknownScenesAndUnloadsAreReported) {
    TestEngine t;
    auto missing = t->loadSceneAsync("nowhere");
    t.step();
    EXPECT_TRUE(missing->isDone);
    EXPECT_TRUE(missing->failed);
    EXPECT_TRUE(t.log.contains("Scene 'nowhere' could not be loaded: no scene of that name is registered."));

    t->registerScene("s", [](Engine& e, Scene&) { e.createObject("x"); });
    t->loadSceneAsync("s");
    t.step(Engine::loadFrames);
    auto unload = t->unloadSceneAsync("s");
    t.step();
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(unload->failed);
    EXPECT_EQ(t->find("x"), nullptr);
}

TEST(Templates, InstantiateBuildsAtAPoseAndRunsHooksAfterTheBuild) {
    TestEngine t;
    struct SeesField : Component {
        int field = 0;
        int seenAtCreate = -1;
        void onCreated() override { seenAtCreate = field; }
    };
    ObjectTemplate tmpl{"plate", [](SceneObject& root) {
                            root.addComponent<SeesField>().field = 42;
                            root.createChild("Title");
                        }};
    SceneObject& a = t->instantiate(tmpl, {1, 2, 3}, quatFromEulerDegrees({0, 90, 0}));
    SceneObject& b = t->instantiate(tmpl, {0, 0, 0}, Quat(1, 0, 0, 0), &a);
    EXPECT_EQ(a.getComponent<SeesField>()->seenAtCreate, 42);
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(b.parent(), &a);
    EXPECT_NE(a.findChild("Title"), nullptr);
}

}  // namespace
