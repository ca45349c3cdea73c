#include "platform/engine/component_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Notes its first frame and its focus changes in a shared journal, by name.
class Listener : public Component {
public:
    Listener(std::vector<std::string>& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

protected:
    void note(const char* what) { journal_.push_back(name_ + ":" + what); }
    void beforeFirstFrame() override { note("first"); }
    void onFocusChanged(bool) override { note("focus"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};

// A listener with a per-frame step of its own.
class Stepper : public Listener {
public:
    using Listener::Listener;

protected:
    void everyFrame() override { note("frame"); }
};

// One frame with a focus change: the journal of the focus walk, then of the per-frame walk.
std::vector<std::string> focusFrame(TestEngine& t, std::vector<std::string>& journal) {
    journal.clear();
    t->changeFocus(true);
    t.step();
    return journal;
}

// A component whose per-frame step is the default one leaves the per-frame walk, but it still
// hears every host event, in creation order among all the others.
TEST(ComponentLists, OnlyOwnPerFrameStepsAreWalkedButHostEventsReachEveryComponent) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    o.addComponent<Stepper>(j, "a");
    o.addComponent<Listener>(j, "b");
    o.addComponent<Stepper>(j, "c");
    t.step(2);
    EXPECT_EQ(focusFrame(t, j), (std::vector<std::string>{"a:focus", "b:focus", "c:focus", "a:frame", "c:frame"}));
}

// Destroyed components leave holes that the end of the frame closes; the order of those left,
// and of those added after, stays the creation order in both walks.
TEST(ComponentLists, CreationOrderOutlastsTheClosingOfHoles) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    o.addComponent<Stepper>(j, "a");
    Stepper& b = o.addComponent<Stepper>(j, "b");
    o.addComponent<Listener>(j, "c");
    o.addComponent<Stepper>(j, "d");
    o.addComponent<Stepper>(j, "e");
    o.addComponent<Stepper>(j, "f");
    t.step();
    t->destroyNow(b);
    t.step();
    o.addComponent<Stepper>(j, "g");
    t.step();
    const std::vector<std::string> expected = {"a:focus", "c:focus", "d:focus", "e:focus", "f:focus", "g:focus",
                                               "a:frame", "d:frame", "e:frame", "f:frame", "g:frame"};
    EXPECT_EQ(focusFrame(t, j), expected);
}

// A component that goes out of effect before its first frame keeps its place in the queue and
// has its first frame in the first frame it is back; those behind it do not wait for it.
TEST(ComponentLists, AFirstFrameWaitsWhileItsComponentIsOutOfEffect) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("o");
    Listener& a = o.addComponent<Listener>(j, "a");
    o.addComponent<Listener>(j, "b");
    a.setEnabled(false);
    t.step();
    EXPECT_EQ(j, (std::vector<std::string>{"b:first"}));
    o.addComponent<Listener>(j, "c");
    a.setEnabled(true);
    t.step(2);
    EXPECT_EQ(j, (std::vector<std::string>{"b:first", "a:first", "c:first"}));
}

}  // namespace
