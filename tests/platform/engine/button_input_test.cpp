/*
 * Covers two ways a user's action reaches the code: a click runs the listeners of a button, and a
 * key release is read from the input module during a frame. Buttons are clicked directly, while
 * key releases are scripted and become visible as the engine steps.
 */
#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/input.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(Button, ListenersRunInTheOrderAddedAndChangesDuringAClickWaitForTheNext) {
    std::vector<std::string> calls;
    TestEngine t;
    Button& b = t->createObject("b").addComponent<Button>();
    b.addListener([&] { calls.push_back("first"); });
    b.addListener([&] {
        calls.push_back("second");
        // Adds to the list while the click is going through it; the new listener must not run in
        // this same click.
        b.addListener([&] { calls.push_back("late"); });
    });
    EXPECT_TRUE(b.click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    b.removeAllListeners();
    // The removal also took the late listener. A click that finds no listener still counts as done
    // and returns true.
    EXPECT_TRUE(b.click());
    EXPECT_TRUE(calls.empty());
}

TEST(Button, IgnoredWhenNotInteractableOrInactiveAndAThrowingListenerEndsTheClick) {
    int calls = 0;
    TestEngine t;
    SceneObject& o = t->createObject("b");
    Button& b = o.addComponent<Button>();
    b.addListener([&] { ++calls; });
    b.interactable = false;
    EXPECT_FALSE(b.click());
    b.interactable = true;
    o.setActive(false);
    EXPECT_FALSE(b.click());
    o.setActive(true);
    EXPECT_EQ(calls, 0);

    // The earlier listener goes first, since its count would hide whether the one added after the
    // throwing listener ran.
    b.removeAllListeners();
    b.addListener([] { throw MissingObjectError("Target"); });
    b.addListener([&] { ++calls; });
    EXPECT_FALSE(b.click());
    EXPECT_EQ(calls, 0);
    ASSERT_EQ(t.log.lines().size(), 1u);
    EXPECT_NE(t.log.lines()[0].find("Click on"), std::string::npos);
}

// Reads the D key in its per-frame hook, as a component would.
class KeyWatcher : public Component {
public:
    explicit KeyWatcher(std::vector<std::uint64_t>& frames) : frames_(frames) {}

protected:
    void everyFrame() override {
        if (keyReleasedThisFrame(engine(), Key::D)) frames_.push_back(engine().frameCount());
    }

private:
    std::vector<std::uint64_t>& frames_;
};

TEST(Input, ScriptedReleaseIsSeenInExactlyOneFrame) {
    ScriptedInputSource source;
    // The source, the module and the frame list come before the engine, because it and its
    // component refer to them until it is destroyed.
    InputModule input(source);
    std::vector<std::uint64_t> frames;
    TestEngine t;
    InputModule::attach(t.get(), input);
    t->createObject("w").addComponent<KeyWatcher>(frames);
    t.step(2);
    source.releaseKey(Key::D);
    source.releaseKey(Key::Escape);
    t.step(3);
    // Frames 1 and 2 ran before the release, so frame 3 is the first to see it, and frames 4 and 5
    // must not see it again.
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{3}));
    // No component asked for Escape, yet its release is gone too: it passes with its frame, read
    // or not.
    EXPECT_FALSE(input.snapshot().keyReleased(Key::Escape));
    EXPECT_EQ(InputModule::of(t.get()), &input);
}

TEST(Input, NoModuleAttachedReadsAsNoKey) {
    TestEngine t;
    EXPECT_FALSE(keyReleasedThisFrame(t.get(), Key::D));
}

}  // namespace
