#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

class Marker : public Component {};

// Registers scenes whose builders note, in one journal, the scene and the frame they build in.
struct Journaled {
    TestEngine t;
    std::vector<std::string> journal;

    void add(const std::string& name) {
        t->scenes().registerScene(name, [this, name](Engine& e, Scene&) {
            journal.push_back(name + "@" + std::to_string(e.frameCount()));
            e.createObject("from " + name);
        });
    }
    [[nodiscard]] std::string active() {
        const Scene* scene = t->scenes().activeScene();
        return scene ? scene->name() : "none";
    }
};

TEST(SceneManager, ALoadActivatesAfterItsProgressFramesAndReplacesTheSceneButKeptObjects) {
    TestEngine t;
    t->scenes().registerScene("one", [](Engine& e, Scene&) { e.createObject("from one").addComponent<Marker>(); });
    t->scenes().registerScene("two", [](Engine& e, Scene&) { e.createObject("from two"); });
    t->scenes().loadSceneAsync("one");
    t.step(SceneManager::loadFrames);
    ASSERT_NE(t->find("from one"), nullptr);
    SceneObject& kept = t->createObject("kept");
    kept.createChild("kept child");
    t->scenes().keepAcrossLoads(kept.child(0));  // keeps the whole root above it
    Ref<Marker> marker(t->find("from one")->getComponent<Marker>());

    auto load = t->scenes().loadSceneAsync("two");
    std::vector<float> progress;
    for (int i = 0; i < SceneManager::loadFrames; ++i) {
        t.step();
        progress.push_back(load->progress);
    }
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(marker);
    EXPECT_EQ(t->find("from one"), nullptr);
    EXPECT_NE(t->find("from two"), nullptr);
    EXPECT_NE(t->find("kept child"), nullptr);
    EXPECT_EQ(t->scenes().activeScene()->name(), "two");
    EXPECT_EQ(t->scenes().sceneActivations(), 2u);
}

TEST(SceneManager, HeldActivationStopsAtPointNineAndNeverActivatesBelowIt) {
    TestEngine t;
    t->scenes().registerScene("held", [](Engine& e, Scene&) { e.createObject("held object"); });
    auto load = t->scenes().loadSceneAsync("held");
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

// Only the first of the queue moves: each load or unload begins in the frame after the one
// before it is done, a held one holds up all behind it, and a failed one lets the next go on.
TEST(SceneManager, LoadsAndUnloadsRunOneAfterAnotherInTheOrderAskedFor) {
    Journaled s;
    s.add("a");
    s.add("b");
    auto first = s.t->scenes().loadSceneAsync("a");
    auto held = s.t->scenes().loadSceneAsync("b");
    held->allowSceneActivation = false;
    auto missing = s.t->scenes().loadSceneAsync("nowhere");
    auto unload = s.t->scenes().unloadSceneAsync("b");
    auto last = s.t->scenes().loadSceneAsync("a");

    s.t.step(SceneManager::loadFrames);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"a@3"}));
    EXPECT_TRUE(first->isDone);
    EXPECT_EQ(held->progress, 0.0f);  // it has not begun while the first one ran

    s.t.step(10);
    EXPECT_EQ(s.journal, (std::vector<std::string>{"a@3"}));
    EXPECT_FLOAT_EQ(held->progress, 0.9f);
    EXPECT_FALSE(missing->isDone);  // held up behind the held load

    held->allowSceneActivation = true;
    s.t.step();  // frame 14: b activates
    EXPECT_EQ(s.active(), "b");
    s.t.step();  // frame 15: the unknown scene fails
    EXPECT_TRUE(missing->isDone);
    EXPECT_TRUE(missing->failed);
    EXPECT_FALSE(unload->isDone);
    s.t.step();  // frame 16: b is unloaded
    EXPECT_TRUE(unload->isDone);
    EXPECT_FALSE(unload->failed);
    EXPECT_EQ(s.active(), "none");
    EXPECT_EQ(s.t->find("from b"), nullptr);
    s.t.step(SceneManager::loadFrames);  // frames 17 to 19: a again
    EXPECT_EQ(s.journal, (std::vector<std::string>{"a@3", "b@14", "a@19"}));
    EXPECT_TRUE(last->isDone);
    EXPECT_EQ(s.t->scenes().sceneActivations(), 3u);
}

// A load of a scene no builder is registered for, and an unload of a scene that is not the
// active one, are done in the frame they reach the front of the queue: failed, with one line,
// and the loaded scene and its objects stay as they are.
TEST(SceneManager, AnUnknownSceneOrOneNotLoadedFailsWithOneLineAndChangesNothing) {
    struct Case {
        bool unload;
        std::string name;
        std::string line;
    };
    const std::vector<Case> cases = {
        {false, "nowhere", "Scene 'nowhere' could not be loaded: no scene of that name is registered."},
        {false, "bad\nname", "Scene 'bad\\nname' could not be loaded: no scene of that name is registered."},
        {true, "nowhere", "Scene 'nowhere' could not be unloaded: it is not loaded."},
        {true, "KeptAcrossLoads", "Scene 'KeptAcrossLoads' could not be unloaded: it is not loaded."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journaled s;
        s.add("s");
        s.t->scenes().loadSceneAsync("s");
        s.t.step(SceneManager::loadFrames);
        Ref<SceneObject> object(s.t->find("from s"));
        s.t.log.clear();

        auto load = c.unload ? s.t->scenes().unloadSceneAsync(c.name) : s.t->scenes().loadSceneAsync(c.name);
        s.t.step();
        EXPECT_TRUE(load->isDone);
        EXPECT_TRUE(load->failed);
        EXPECT_EQ(load->progress, 1.0f);
        EXPECT_EQ(s.t.log.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(s.active(), "s");
        EXPECT_TRUE(object);
        EXPECT_EQ(s.t->scenes().sceneActivations(), 1u);
    }
}

TEST(SceneManager, AnUnloadLeavesTheKeptObjectsAndNewObjectsGoToAFreshScene) {
    Journaled s;
    s.add("s");
    s.t->scenes().loadSceneAsync("s");
    s.t.step(SceneManager::loadFrames);
    s.t->scenes().keepAcrossLoads(s.t->createObject("kept"));
    Ref<Marker> gone(&s.t->find("from s")->addComponent<Marker>());

    s.t->scenes().unloadSceneAsync("s");
    EXPECT_TRUE(gone);  // nothing happens before the end of the next frame
    s.t.step();
    EXPECT_FALSE(gone);
    EXPECT_NE(s.t->find("kept"), nullptr);
    EXPECT_EQ(s.active(), "none");

    SceneObject& fresh = s.t->createObject("fresh");
    ASSERT_NE(fresh.scene(), nullptr);
    EXPECT_EQ(fresh.scene()->name(), "Untitled");
    EXPECT_EQ(s.t->scenes().allRoots(), (std::vector<SceneObject*>{&fresh, s.t->find("kept")}));
}

// A builder that throws keeps what it built before the throw, and those objects get their
// hooks when the build is over, as every built object does.
TEST(SceneManager, ABuilderThatThrowsKeepsWhatItBuiltWithOneLine) {
    struct Created : Component {
        bool created = false;
        void onCreated() override { created = true; }
    };
    TestEngine t;
    t->scenes().registerScene("bad", [](Engine& e, Scene&) {
        e.createObject("before").addComponent<Created>();
        throw std::runtime_error("no room\nfor it");
    });
    auto load = t->scenes().loadSceneAsync("bad");
    t.step(SceneManager::loadFrames);
    EXPECT_TRUE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Scene 'bad' failed to build: no room\\nfor it"});
    SceneObject* before = t->find("before");
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(before->getComponent<Created>()->created);
    EXPECT_EQ(t->scenes().activeScene()->name(), "bad");
}

// A builder may register scenes, its own name included, while it runs; a queued load builds
// with the builder registered when it activates.
TEST(SceneManager, ALoadBuildsWithTheBuilderRegisteredWhenItActivates) {
    TestEngine t;
    std::vector<std::string> built;
    t->scenes().registerScene("s", [&](Engine& e, Scene&) {
        built.push_back("first");
        e.scenes().registerScene("s", [&](Engine&, Scene&) { built.push_back("second"); });
    });
    t->scenes().loadSceneAsync("s");
    t->scenes().loadSceneAsync("s");
    t.step(2 * SceneManager::loadFrames);
    EXPECT_EQ(built, (std::vector<std::string>{"first", "second"}));
}

}  // namespace
