/*
 * One frame is run with something listening in each phase, and all of them append a word to one
 * shared vector, so the finished vector is the order of the frame. A module, a component, three
 * suspended routines and a scene callback supply the words. The focus change, the destruction and
 * the scene load are requested before the single step, and they must wait for their phase instead
 * of acting at once.
 */
#include <gtest/gtest.h>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Records the phases of one frame as the engine runs them.
struct PhaseModule : EngineModule {
    std::vector<std::string>& out;
    explicit PhaseModule(std::vector<std::string>& o) : out(o) {}
    void fixedStep(Engine&, float) override { out.push_back("physics"); }
    void inputSnapshot(Engine&) override { out.push_back("input"); }
    void draw(Engine&) override { out.push_back("draw"); }
};

struct PhaseComponent : Component {
    std::vector<std::string>* out = nullptr;
    void beforeFirstFrame() override { out->push_back("first frame"); }
    void everyFrame() override { out->push_back("every frame"); }
    void onFocusChanged(bool) override { out->push_back("focus"); }
    void onDestroyed() override { out->push_back("destroyed at end of frame"); }
};

TEST(FrameOrder, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> out;
    TestEngine t({.persistentSettings = false, .configDir = {}, .delta = 0.02f});  // one fixed step a frame
    PhaseModule module(out);
    t->addModule(module);
    t->scenes().registerScene("next", [&out](Engine& e, Scene&) {
        out.push_back("scene activated");
        (void)e;
    });

    SceneObject& o = t->createObject("o");
    t->scenes().keepAcrossLoads(o);  // only the end-of-frame destruction may destroy it
    auto& c = o.addComponent<PhaseComponent>();
    // Set only after the component is attached. That is early enough because the hooks overridden
    // above first run inside the step; a hook running sooner would write through a null pointer.
    c.out = &out;
    // The vector is passed as a parameter, not captured: parameters are kept in the coroutine's
    // frame, while captures would die with this temporary lambda before the routine resumes.
    c.startRoutine([](std::vector<std::string>& out) -> Routine {
        co_await nextFixedStep();
        out.push_back("fixed-step waiter");
    }(out));
    c.startRoutine([](std::vector<std::string>& out) -> Routine {
        co_await nextFrame();
        out.push_back("routine");
    }(out));
    c.startRoutine([](std::vector<std::string>& out) -> Routine {
        co_await endOfFrame();
        out.push_back("end-of-frame waiter");
    }(out));
    t->changeFocus(false);
    t->destroyAtEndOfFrame(o);
    auto load = t->scenes().loadSceneAsync("next");
    load->progress = 0.9f;  // already loaded: activates at this frame's end

    t.step();
    const std::vector<std::string> expected = {
        "physics",     "fixed-step waiter", "input",
        "focus",       "first frame",       "every frame",
        "routine",     "draw",              "end-of-frame waiter",
        "destroyed at end of frame",        "scene activated"};
    EXPECT_EQ(out, expected);
}

}  // namespace
