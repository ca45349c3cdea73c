#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Everything the app can run in one frame writes its name here; the one named `quitAt` quits
// the app the first time it runs.
struct Recorder {
    Engine* engine = nullptr;
    std::string quitAt;
    bool quitDone = false;
    std::vector<std::string> events;

    void operator()(const std::string& event) {
        events.push_back(event);
        if (event == quitAt && !quitDone) {
            quitDone = true;
            engine->quit();
        }
    }
};

// Clicks the button in the input phase of the first frame only.
struct ClickingModule : EngineModule {
    Recorder& record;
    Button* button = nullptr;
    explicit ClickingModule(Recorder& r) : record(r) {}
    void fixedStep(Engine&, float) override { record("physics"); }
    void inputSnapshot(Engine& e) override {
        record("input");
        if (e.frameCount() == 1) (void)button->click();
    }
    void draw(Engine&) override { record("draw"); }
};

struct Hooks : Component {
    Recorder* record = nullptr;
    std::string name;
    void beforeFirstFrame() override { (*record)("first frame " + name); }
    void everyFrame() override { (*record)("every frame " + name); }
};

Routine forever(Recorder& record, std::string name, int kind) {
    for (;;) {
        switch (kind) {
            case 0: co_await nextFixedStep(); break;
            case 1: co_await waitSeconds(0.0f); break;
            case 2: co_await nextFrame(); break;
            default: co_await endOfFrame(); break;
        }
        record(name);
    }
}

// One frame in full, in the order the engine runs it.
const std::vector<std::string> fullFrame = {
    "physics",       "fixed 1",       "fixed 2", "input",   "listener 1", "listener 2", "first frame A",
    "first frame B", "every frame A", "every frame B", "timed 1", "timed 2", "next 1", "next 2",
    "draw",          "end 1",         "end 2"};

// Wherever the quit comes from, nothing after it runs in that frame; what did not run keeps its
// place and runs in the next frame of a host that goes on stepping.
TEST(Quit, NothingOfTheFrameActsAfterIt) {
    for (const char* quitAt : {"fixed 1", "listener 1", "first frame A", "every frame A", "timed 1", "next 1", "end 1"}) {
        SCOPED_TRACE(quitAt);
        TestEngine t({.persistentSettings = false, .configDir = {}, .delta = 0.02f});  // one fixed step a frame
        Recorder record{&t.get(), quitAt, false, {}};
        ClickingModule module(record);
        t->addModule(module);
        auto& button = t->createObject("button").addComponent<Button>();
        button.addListener([&] { record("listener 1"); });
        button.addListener([&] { record("listener 2"); });
        module.button = &button;
        auto& a = t->createObject("a").addComponent<Hooks>();
        auto& b = t->createObject("b").addComponent<Hooks>();
        a.record = b.record = &record;
        a.name = "A";
        b.name = "B";
        int kind = 0;
        for (const char* pair : {"fixed", "timed", "next", "end"}) {
            a.startRoutine(forever(record, std::string(pair) + " 1", kind));
            a.startRoutine(forever(record, std::string(pair) + " 2", kind));
            ++kind;
        }

        t.step();
        const auto upToQuit = std::find(fullFrame.begin(), fullFrame.end(), quitAt) + 1;
        EXPECT_EQ(record.events, std::vector<std::string>(fullFrame.begin(), upToQuit));
        EXPECT_EQ(t.app.quitCalls(), 1);

        // The next frame runs everything but the click of the first frame and the first-frame
        // hooks that already ran.
        record.events.clear();
        t.step();
        std::vector<std::string> expected;
        for (const std::string& e : fullFrame) {
            const bool ranOnce = e.rfind("first frame", 0) == 0 && std::find(fullFrame.begin(), upToQuit, e) != upToQuit;
            if (e.rfind("listener", 0) != 0 && !ranOnce) expected.push_back(e);
        }
        std::vector<std::string> got = record.events;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        // A routine that was not reached began its wait before the one that resumed, so it
        // resumes first now.
        if (quitAt == std::string("next 1")) {
            const auto at = [&](const char* e) { return std::find(record.events.begin(), record.events.end(), e); };
            EXPECT_LT(at("next 2"), at("next 1"));
        }
    }
}

TEST(Quit, AClickAfterAQuitInTheSameFrameDoesNothing) {
    TestEngine t;
    int runs = 0;
    auto& quitter = t->createObject("quit").addComponent<Button>();
    quitter.addListener([&] { t->quit(); });
    auto& other = t->createObject("other").addComponent<Button>();
    other.addListener([&] { ++runs; });
    EXPECT_TRUE(quitter.click());
    EXPECT_FALSE(other.click());
    EXPECT_EQ(runs, 0);
    t.step();
    EXPECT_TRUE(other.click());
    EXPECT_EQ(runs, 1);
}

}  // namespace
