// Per-frame steps done on a suspended routine's behalf must be indistinguishable from the
// routine looping over nextFrame itself: same frames, same order among all other waits, same
// endings when stopped or failing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Adds no behaviour to a component; it gives routines an owner, so that disabling it or destroying
// its object ends them.
class Host : public Component {};

using Journal = std::vector<std::string>;

// Writes "name@frame" at every step and asks to be resumed after `count` steps.
class CountingSteps final : public FrameSteps {
public:
    CountingSteps(Journal& j, std::string name, int count) : journal_(j), name_(std::move(name)), left_(count) {}
    bool step(const FrameTime& now) override {
        // Tested before the count is lowered, so the call that returns true writes no line. A
        // count of 2 takes three calls: two that write and one that ends the wait. A count of 0
        // ends on the first call.
        if (left_ == 0) return true;
        --left_;
        journal_.push_back(name_ + "@" + std::to_string(now.frame));
        // Runs after the line is written, so a step that stops its own routine still shows in the
        // journal.
        if (onStep) onStep();
        return false;
    }
    std::function<void()> onStep;

private:
    Journal& journal_;
    std::string name_;
    int left_;
};

enum class Form { steps, loop };

// The same work in both forms: `count` journal lines on consecutive frames, then "name done".
Routine counter(Journal& j, std::string name, int count, Form form) {
    if (form == Form::steps) {
        // A local of the coroutine, so it stays alive while the routine is suspended on it and
        // goes away with the routine.
        CountingSteps steps(j, name, count);
        // The wait yields the time of the frame in which step returned true, one frame after the
        // last written line. With a count of 4 begun before frame 1, the lines fall in frames 1 to
        // 4 and "done" in frame 5.
        FrameTime now = co_await stepEachFrame(steps);
        j.push_back(name + " done@" + std::to_string(now.frame));
    } else {
        // The loop form waits once before its first line, as the stepped form first steps in a
        // later walk of the routines. With a count of 0 the loop is skipped and "done" comes right
        // after this wait.
        FrameTime now = co_await nextFrame();
        for (int left = count; left > 0; --left) {
            j.push_back(name + "@" + std::to_string(now.frame));
            now = co_await nextFrame();
        }
        j.push_back(name + " done@" + std::to_string(now.frame));
    }
}

Routine everyFrame(Journal& j, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        FrameTime now = co_await nextFrame();
        j.push_back(name + "@" + std::to_string(now.frame));
    }
}

Routine afterSeconds(Journal& j, std::string name, float seconds) {
    FrameTime now = co_await waitSeconds(seconds);
    j.push_back(name + "@" + std::to_string(now.frame));
}

// Starts a counter from inside the frame's update, so its wait begins in the same frame
// before the routine phase walks the list.
class LateStarter : public Component {
public:
    std::function<void()> onFrame;
    void everyFrame() override {
        // The exchange empties onFrame before the call, so the callback runs in one frame only
        // although this hook runs in each.
        if (onFrame) std::exchange(onFrame, nullptr)();
    }
};

Journal runMix(Form form) {
    Journal j;
    TestEngine t;
    SceneObject& o = t->createObject("h");
    Host& h = o.addComponent<Host>();
    LateStarter& late = o.addComponent<LateStarter>();
    h.startRoutine(everyFrame(j, "a", 6));
    h.startRoutine(counter(j, "s", 4, form));
    // The half keeps the deadline away from a multiple of 1/60 s, so rounding in the clock cannot
    // push the resume into a neighbouring frame when frames are that long.
    h.startRoutine(afterSeconds(j, "w", 2.5f / 60.0f));  // waits across frames, then resumes
    h.startRoutine(everyFrame(j, "b", 6));
    t.step();
    // Set after frame 1, so it fires during the update of frame 2. The counter's lines then fall
    // in frames 3 and 4, and "late done" in frame 5.
    late.onFrame = [&] { h.startRoutine(counter(j, "late", 2, form)); };
    h.startRoutine(counter(j, "zero", 0, form));
    t.step(6);
    return j;
}

TEST(FrameSteps, StepInTheSameFramesAndOrderAsTheLoopTheyReplace) {
    const Journal stepped = runMix(Form::steps);
    // The journals are compared line by line, so a different order within one frame fails as well
    // as a wrong frame number.
    EXPECT_EQ(stepped, runMix(Form::loop));
    // A few fixed points, so both forms cannot drift together unnoticed.
    for (const char* line : {"s@1", "s@4", "s done@5", "zero done@2", "late@3", "late done@5"})
        EXPECT_NE(std::find(stepped.begin(), stepped.end(), line), stepped.end()) << line;
    EXPECT_EQ(std::find(stepped.begin(), stepped.end(), "late@2"), stepped.end()) << "a wait begun in the frame waits for the next";
}

TEST(FrameSteps, StopsFromInsideAStepEndTheRoutineWhereItStands) {
    enum class Stop { ownObjectDestroyed, ownComponentDisabled, otherRoutineStopped };
    for (Stop stop : {Stop::ownObjectDestroyed, Stop::ownComponentDisabled, Stop::otherRoutineStopped}) {
        Journal j;
        TestEngine t;
        SceneObject& o = t->createObject("o");
        Host& h = o.addComponent<Host>();
        Host& other = t->createObject("other").addComponent<Host>();
        // Started before the self routine, so it steps ahead of it in each frame. The stop issued
        // from self's first step therefore comes after the victim's line for frame 1.
        RoutineHandle victim = other.startRoutine(counter(j, "victim", 10, Form::steps));
        bool destroyed = false;
        // Lives in the routine's frame, so its destructor shows that the routine's locals were
        // really destroyed, not just that the handle reports it finished.
        struct Marker {
            bool* flag;
            ~Marker() { *flag = true; }
        };
        RoutineHandle self = h.startRoutine([](Journal& j, Stop stop, RoutineHandle victim, bool& destroyed,
                                               Engine& e, SceneObject& o, Host& h) -> Routine {
            Marker marker{&destroyed};
            CountingSteps steps(j, "self", 10);
            steps.onStep = [&, stop] {
                if (stop == Stop::ownObjectDestroyed) e.destroyNow(o);
                if (stop == Stop::ownComponentDisabled) h.setEnabled(false);
                if (stop == Stop::otherRoutineStopped) e.scheduler().stop(victim);
            };
            co_await stepEachFrame(steps);
            j.push_back("self resumed");
        }(j, stop, victim, destroyed, *t, o, h));
        t.step(3);
        // Matches the prefix with the "@", which leaves out the "self resumed" line.
        const auto selfSteps = std::count_if(j.begin(), j.end(), [](const std::string& l) { return l.rfind("self@", 0) == 0; });
        if (stop == Stop::otherRoutineStopped) {
            EXPECT_FALSE(self.finished());
            EXPECT_TRUE(victim.finished());
            // Self has used 3 of its 10 steps. In frames 2 and 3 its step stops the victim again,
            // so this also covers stopping a routine that has already finished.
            EXPECT_EQ(selfSteps, 3);
            // The victim stepped before self in frame 1 (it started first), never after.
            EXPECT_EQ(std::count(j.begin(), j.end(), "victim@1"), 1);
            EXPECT_EQ(std::count(j.begin(), j.end(), "victim@2"), 0);
        } else {
            EXPECT_TRUE(self.finished());
            EXPECT_TRUE(destroyed);
            EXPECT_EQ(selfSteps, 1) << "one step, then nothing more of it";
            // The victim belongs to another object, so the end of self must leave it running with
            // 7 of its 10 steps to go.
            EXPECT_FALSE(victim.finished());
        }
        EXPECT_EQ(std::count(j.begin(), j.end(), "self resumed"), 0);
    }
}

class ThrowingSteps final : public FrameSteps {
public:
    bool step(const FrameTime&) override { throw std::runtime_error("step failed"); }
};

TEST(FrameSteps, AFailingStepEndsItsRoutineWithOneLogLineAndTheOthersGoOn) {
    Journal j;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    bool destroyed = false;
    RoutineHandle failing = h.startRoutine([](bool& destroyed) -> Routine {
        struct Marker {
            bool* flag;
            ~Marker() { *flag = true; }
        } marker{&destroyed};
        ThrowingSteps steps;
        co_await stepEachFrame(steps);
    }(destroyed));
    RoutineHandle fine = h.startRoutine(counter(j, "fine", 3, Form::steps));
    t.step(5);
    EXPECT_TRUE(failing.finished());
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(fine.finished());
    // Three steps in frames 1 to 3, then "done" in frame 4: the failure of the routine ahead of it
    // costs this one no frame.
    EXPECT_EQ(j.back(), "fine done@4");
    // The failing steps throw on each call, so one line after five frames means the routine was
    // not stepped again. The assert also guards the index below.
    ASSERT_EQ(t.log.lines().size(), 1u);
    EXPECT_NE(t.log.lines()[0].find("step failed"), std::string::npos);
}

TEST(FrameSteps, ThousandsOfStepsAndStopsKeepEveryOtherWaitInPlace) {
    // Many waits of every kind, with stops scattered through them, exercise the list's growth
    // and the moves of waits kept across walks.
    Journal j;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    std::vector<RoutineHandle> handles;
    // Each pass adds exactly one handle, so handles[i] is the routine named i and i % 3 gives its
    // kind. The checks at the end rely on this.
    for (int i = 0; i < 3000; ++i) {
        const std::string name = std::to_string(i);
        if (i % 3 == 0) handles.push_back(h.startRoutine(counter(j, name, 5, Form::steps)));
        if (i % 3 == 1) handles.push_back(h.startRoutine(afterSeconds(j, name, 3.5f / 60.0f)));
        if (i % 3 == 2) handles.push_back(h.startRoutine(everyFrame(j, name, 5)));
    }
    t.step(2);
    // 7 and 3 share no factor, so the stops fall on all three kinds of wait in turn.
    for (std::size_t i = 0; i < handles.size(); i += 7) t->scheduler().stop(handles[i]);
    t.step(6);
    EXPECT_EQ(t->scheduler().liveCount(), 0u);
    std::map<std::string, long> linesOf;
    // Cutting at the first space or "@" gives "12" for both "12@1" and "12 done@6", so the closing
    // line counts towards the same routine.
    for (const std::string& line : j) ++linesOf[line.substr(0, line.find_first_of(" @"))];
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const std::string name = std::to_string(i);
        const bool stopped = i % 7 == 0;
        // Indexing the map adds a zero for a routine that wrote nothing, which is the expected
        // count for a timed wait stopped in time.
        const long lines = linesOf[name];
        // A counter writes 5 steps and "done", 6 lines; a timed wait writes 1; a frame loop writes
        // 5. Those stopped after two frames have written 2, 0 and 2.
        const long expected = i % 3 == 0 ? (stopped ? 2 : 6) : i % 3 == 1 ? (stopped ? 0 : 1) : (stopped ? 2 : 5);
        EXPECT_EQ(lines, expected) << "routine " << name;
    }
}

}  // namespace
