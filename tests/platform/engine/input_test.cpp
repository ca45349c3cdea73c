/*
 * Scripted touches, mouse moves, wheel turns and key releases are queued in an input source, and
 * the tests read what the next frame makes of them. Queued events show only after a step, so the
 * order is always to script, step and then check. The fixture attaches its module before each test
 * body, and a component polling the pointer in its own hook shows that components see the same
 * state. The last test covers an engine with no module and then with two.
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Records, in its per-frame hook, the frames in which the pointer went up and where.
class TapWatcher : public Component {
public:
    struct Tap {
        std::uint64_t frame;
        Vec2 position;
        friend bool operator==(const Tap&, const Tap&) = default;
    };
    std::vector<Tap> taps;

protected:
    void everyFrame() override {
        if (pointerReleasedThisFrame(engine())) taps.push_back({engine().frameCount(), pointerPosition(engine())});
    }
};

class ScriptedInput : public testing::Test {
protected:
    // The order of these three matters: members are destroyed in reverse, so the engine goes
    // first, then the module attached to it, then the source the module reads.
    ScriptedInputSource source;
    InputModule input{source};
    TestEngine t{options()};
    static testing_support::TestEngineOptions options() {
        testing_support::TestEngineOptions o;
        o.delta = 0.1f;
        return o;
    }
    void SetUp() override { InputModule::attach(*t, input); }
    const InputSnapshot& now() { return require(inputSnapshotOf(*t)); }
};

TEST_F(ScriptedInput, ComponentsSeeEachFramesTouchesAndPointer) {
    TapWatcher& watcher = t->createObject("watcher").addComponent<TapWatcher>();
    t.step();
    source.touchDown(1, {100, 200});
    t.step();  // frame 2
    ASSERT_EQ(now().touchCount(), 1);
    EXPECT_EQ(now().touch(0).phase, TouchPhase::began);
    EXPECT_TRUE(now().pointerPressed);
    source.touchMove(1, {120, 210});
    t.step();
    EXPECT_EQ(now().touch(0).phase, TouchPhase::moved);
    // The difference between the two positions: (120 - 100, 210 - 200).
    EXPECT_EQ(now().touch(0).deltaPosition, Vec2(20, 10));
    t.step();
    EXPECT_EQ(now().touch(0).phase, TouchPhase::stationary);
    source.touchUp(1);
    t.step();  // frame 5
    EXPECT_EQ(now().touch(0).phase, TouchPhase::ended);
    t.step();
    EXPECT_EQ(now().touchCount(), 0);

    // The mouse: down in one frame, up two frames later somewhere else.
    source.pointerDown({5, 5});
    t.step();
    source.pointerMove({6, 7});
    t.step();
    source.pointerUp({8, 9});
    t.step();  // frame 9
    t.step();
    // A lifted finger counts as a pointer release too. touchUp carries no position, so frame 5
    // reports the last move, (120, 210); the mouse reports the place given on release.
    EXPECT_EQ(watcher.taps, (std::vector<TapWatcher::Tap>{{5, {120, 210}}, {9, {8, 9}}}));
}

TEST_F(ScriptedInput, TapCountsGoByTheFrameClock) {
    // Frames are 0.1 s apart: lifting in one frame and coming down 5 frames later is a double
    // tap; 6 frames later is not.
    auto tapAfter = [&](int framesBetween) {
        source.touchDown(0, {300, 300});
        t.step();
        source.touchUp(0);
        t.step();
        // The lift took one frame and the next touch takes another, so framesBetween - 1 idle
        // frames put the touch exactly framesBetween frames after the lift: 0.5 s for 5, 0.6 s for
        // 6.
        t.step(framesBetween - 1);
        source.touchDown(0, {300, 300});
        t.step();
        const int count = now().touch(0).tapCount;
        source.touchUp(0);
        // A full second of idle frames, longer than either gap tried, so the next call's first tap
        // is not counted with this one.
        t.step(10);
        return count;
    };
    EXPECT_EQ(tapAfter(5), 2);
    EXPECT_EQ(tapAfter(6), 1);
}

TEST_F(ScriptedInput, WheelAndKeysShowInTheNextFrameOnly) {
    source.scroll(1.5f);
    source.scroll(-0.5f);
    source.releaseKey(Key::Escape);
    t.step();
    // Wheel turns made between two frames add up: 1.5 - 0.5.
    EXPECT_FLOAT_EQ(now().scrollWheel, 1.0f);
    EXPECT_TRUE(keyReleasedThisFrame(*t, Key::Escape));
    EXPECT_FALSE(keyReleasedThisFrame(*t, Key::D));
    t.step();
    EXPECT_FLOAT_EQ(now().scrollWheel, 0.0f);
    EXPECT_FALSE(keyReleasedThisFrame(*t, Key::Escape));
}

TEST(Input, TheFirstModuleAttachedIsTheOneComponentsRead) {
    ScriptedInputSource first;
    ScriptedInputSource second;
    InputModule a(first);
    InputModule b(second);
    TestEngine t;
    EXPECT_EQ(inputSnapshotOf(*t), nullptr);
    EXPECT_FALSE(pointerReleasedThisFrame(*t));
    EXPECT_EQ(pointerPosition(*t), Vec2(0.0f));

    InputModule::attach(*t, a);
    InputModule::attach(*t, b);
    EXPECT_EQ(InputModule::of(*t), &a);
    EXPECT_EQ(inputSnapshotOf(*t), &a.snapshot());
    // The attached module is no object of the scene.
    EXPECT_TRUE(t->allRoots().empty());
}

}  // namespace
