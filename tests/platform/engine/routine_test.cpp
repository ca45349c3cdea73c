/*
 * Checks when coroutine routines run, in which order they resume and what ends them. A component
 * starts a routine, which runs at once to its first wait; the engine's scheduler then resumes it
 * as frames are stepped. Most tests have routines append to a shared journal and compare the whole
 * journal, so both order and count matter. Journals are passed by reference and have to stay alive
 * for as long as a routine may still write to them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Adds no behaviour, so that a test's routines are all that runs on it. Its name, with the
// anonymous namespace, is part of the log texts expected below.
class Host : public Component {};

// Placed as a local inside a routine, it records the moment the coroutine's frame is destroyed,
// whether the body ran to its end or was cut off at a wait. The journal must outlive the engine,
// which may still hold the routine.
struct Probe {
    std::vector<std::string>* journal;
    std::string name;
    ~Probe() { journal->push_back(name + ":locals destroyed"); }
};

// Writes before it waits, so the first entry appears during startRoutine and the routine needs one
// more resume after its last entry to end. With frames = 2 it writes at the start and in the first
// step, then ends in the second. The name is taken by value so that it lives in the coroutine's
// frame.
Routine appendEveryFrame(std::vector<std::string>& out, std::string name, int frames) {
    for (int i = 0; i < frames; ++i) {
        out.push_back(name);
        co_await nextFrame();
    }
}

TEST(Routines, RunAtOnceUpToTheFirstWait) {
    std::vector<std::string> out;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    RoutineHandle r = h.startRoutine(appendEveryFrame(out, "a", 2));
    EXPECT_EQ(out, std::vector<std::string>{"a"});
    EXPECT_FALSE(r.finished());
    t.step(2);
    EXPECT_TRUE(r.finished());
    EXPECT_EQ(t->scheduler().liveCount(), 0u);
}

TEST(Routines, EachOwnerCountsTheRoutinesItRunsUntilTheyEnd) {
    std::vector<std::string> out;
    TestEngine t;
    Host& a = t->createObject("a").addComponent<Host>();
    Host& b = t->createObject("b").addComponent<Host>();
    // With one frame to write, a1 ends in the first step, while a2 and b are still waiting when
    // their owners are destroyed and disabled.
    a.startRoutine(appendEveryFrame(out, "a1", 1));
    a.startRoutine(appendEveryFrame(out, "a2", 5));
    b.startRoutine(appendEveryFrame(out, "b", 5));
    Scheduler& s = t->scheduler();
    EXPECT_EQ(s.countOwnedBy(a), 2u);
    EXPECT_EQ(s.countOwnedBy(b), 1u);
    t.step();
    EXPECT_EQ(s.countOwnedBy(a), 1u) << "a finished routine leaves its owner";
    b.setEnabled(false);
    EXPECT_EQ(s.countOwnedBy(b), 0u) << "disabling stops them";
    t->destroyNow(a.object());
    EXPECT_EQ(s.liveCount(), 0u);
}

// The frame (relative to the frame in which the wait began, at 60 fps) in which each wait ends,
// and whether it ended at the end-of-frame point.
struct WaitCase {
    const char* name;
    // Makes a fresh routine for each engine, as a coroutine can run only once.
    std::function<Routine(std::vector<std::uint64_t>&)> make;
    std::uint64_t resumesAtFrame;  // frame number when started inside frame 1
};

Routine waitNext(std::vector<std::uint64_t>& at) { at.push_back((co_await nextFrame()).frame); }
Routine waitZero(std::vector<std::uint64_t>& at) { at.push_back((co_await waitSeconds(0)).frame); }
Routine waitHalf(std::vector<std::uint64_t>& at) { at.push_back((co_await waitSeconds(0.5f)).frame); }
Routine waitEnd(std::vector<std::uint64_t>& at) { at.push_back((co_await endOfFrame()).frame); }
Routine waitFixed(std::vector<std::uint64_t>& at) { at.push_back((co_await nextFixedStep()).frame); }
Routine waitCount(std::vector<std::uint64_t>& at) {
    // Lives in the coroutine's frame, so the predicate's reference to it holds across suspensions.
    // The calls fall in frames 1, 2 and 3, and the third returns true.
    int calls = 0;
    at.push_back((co_await waitUntil([&] { return ++calls == 3; })).frame);
}

TEST(Routines, EachWaitEndsInItsFrame) {
    // Started in frame 1, half a second is 30 frames of 1/60 s and so ends in frame 31.
    const WaitCase cases[] = {
        {"next frame", waitNext, 2},
        {"zero seconds still lasts until the next frame", waitZero, 2},
        {"half a second at 60 fps", waitHalf, 31},
        {"end of the same frame", waitEnd, 1},
        // 1/60 s per frame: the fixed accumulator first reaches 0.02 s in frame 2.
        {"next fixed-rate step", waitFixed, 2},
        {"predicate called at once, then once per frame", waitCount, 3},
    };
    for (const auto& c : cases) {
        TestEngine t;
        Host& h = t->createObject("h").addComponent<Host>();
        std::vector<std::uint64_t> at;
        // Start inside frame 1, from a per-frame position in the frame.
        struct Starter : Component {
            std::function<void()> fn;
            void everyFrame() override {
                // Empties fn before calling it, so the routine is started in the first frame only.
                if (fn) std::exchange(fn, nullptr)();
            }
        };
        auto& s = t->createObject("s").addComponent<Starter>();
        s.fn = [&] { h.startRoutine(c.make(at)); };
        // Runs well past the longest wait, frame 31, so that a routine resumed twice would show up
        // as a second entry.
        t.step(40);
        ASSERT_EQ(at.size(), 1u) << c.name;
        EXPECT_EQ(at[0], c.resumesAtFrame) << c.name;
    }
}

TEST(Routines, PredicateIsNotCalledAgainOnceTrueAndAWaitThatNeverSuspendsStillReadsTheClock) {
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    t.step(4);
    int calls = 0;
    std::vector<std::uint64_t> frames;
    // The references come in as parameters, not captures: a coroutine keeps its parameters in its
    // own frame, but captures stay in the lambda object, which here is a temporary that is gone
    // after this statement.
    auto r = [](int& calls, std::vector<std::uint64_t>& frames) -> Routine {
        frames.push_back((co_await waitUntil([&] { ++calls; return true; })).frame);
        // A handle to no routine counts as finished, so this wait passes straight through.
        frames.push_back((co_await waitFor(RoutineHandle{})).frame);
        frames.push_back((co_await frameTime()).frame);
    }(calls, frames);
    RoutineHandle handle = h.startRoutine(std::move(r));
    // No step has run since the start, so all three waits passed without suspending, and each
    // reports frame 4, the last one stepped.
    EXPECT_TRUE(handle.finished());
    t.step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frames, (std::vector<std::uint64_t>{4, 4, 4}));
}

TEST(Routines, StartedInOrderStepInThatOrderAndTheLastStartedWritesLast) {
    std::vector<std::string> out;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    h.startRoutine(appendEveryFrame(out, "a", 3));
    h.startRoutine(appendEveryFrame(out, "b", 3));
    // c waits in a different way first, then joins the same wait point after a and b.
    h.startRoutine([](std::vector<std::string>& out) -> Routine {
        co_await endOfFrame();
        for (int i = 0; i < 2; ++i) {
            out.push_back("c");
            co_await nextFrame();
        }
    }(out));
    // The start writes a and b. The first step writes a and b, then c at the end of the frame; the
    // second writes a, b and c, since c joined the queue behind them. The third only lets them
    // end.
    t.step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "a", "b", "c", "a", "b", "c"}));

    float value = 0;
    auto writer = [](float& v, float what) -> Routine {
        for (;;) {
            v = what;
            co_await nextFrame();
        }
    };
    h.startRoutine(writer(value, 1));
    h.startRoutine(writer(value, 2));
    // Both writers run in every frame, so a steady 2 means the second still runs after the first.
    for (int i = 0; i < 3; ++i) {
        t.step();
        EXPECT_EQ(value, 2);
    }
}

TEST(Routines, StopDisableAndDestroyEndRoutinesWhereTheyStand) {
    // Each way of ending must do the same: finish the handle at once, destroy the routine's locals
    // and never run the code after the wait.
    enum class Ending { stopAll, disableComponent, deactivateObject, destroyObject, stopOne };
    for (Ending ending : {Ending::stopAll, Ending::disableComponent, Ending::deactivateObject,
                          Ending::destroyObject, Ending::stopOne}) {
        std::vector<std::string> j;
        TestEngine t;
        SceneObject& o = t->createObject("h");
        Host& h = o.addComponent<Host>();
        RoutineHandle r = h.startRoutine([](std::vector<std::string>& j) -> Routine {
            Probe p{&j, "a"};
            j.push_back("a:before");
            co_await waitSeconds(1);
            j.push_back("a:after");
        }(j));
        // Five frames leave the routine in the middle of its one-second wait.
        t.step(5);
        switch (ending) {
            case Ending::stopAll: h.stopAllRoutines(); break;
            case Ending::disableComponent: h.setEnabled(false); break;
            case Ending::deactivateObject: o.setActive(false); break;
            case Ending::destroyObject: t->destroyNow(o); break;
            case Ending::stopOne: h.stopRoutine(r); break;
        }
        EXPECT_TRUE(r.finished());
        // 120 frames are two seconds at 60 fps, long enough for "a:after" to appear if the wait
        // were still pending.
        t.step(120);
        EXPECT_EQ(j, (std::vector<std::string>{"a:before", "a:locals destroyed"})) << static_cast<int>(ending);
        EXPECT_EQ(t->scheduler().liveCount(), 0u);
    }
}

TEST(Routines, ARoutineThatDestroysItsOwnObjectEndsAtItsNextWait) {
    std::vector<std::string> j;
    TestEngine t;
    SceneObject& o = t->createObject("h");
    Host& h = o.addComponent<Host>();
    h.startRoutine([](Engine& e, SceneObject& o, std::vector<std::string>& j) -> Routine {
        co_await nextFrame();
        // The routine is running while its owner goes, so its frame can't be torn down yet; it
        // carries on to the next co_await and is dropped there. From this line on the body must
        // not touch o, which refers to the destroyed object.
        e.destroyNow(o);
        j.push_back("still runs to its wait");
        co_await nextFrame();
        j.push_back("never");
    }(t.get(), o, j));
    t.step(3);
    EXPECT_EQ(j, std::vector<std::string>{"still runs to its wait"});
    EXPECT_EQ(t->scheduler().liveCount(), 0u);
}

TEST(Routines, AThrowingStepEndsOnlyThatRoutineWithOneLogLine) {
    std::vector<std::string> out;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    h.startRoutine(appendEveryFrame(out, "a", 3));
    h.startRoutine([]() -> Routine {
        co_await nextFrame();
        // Refers to no component, so using it on the next line throws inside the scheduler's step.
        // The routines started before and after this one must still write all three of their
        // entries.
        Ref<Host> gone;
        gone->setEnabled(true);  // absent: throws
    }());
    h.startRoutine(appendEveryFrame(out, "b", 3));
    t.step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    ASSERT_EQ(t.log.lines().size(), 1u);
    // A result of 0 from rfind with position 0 means the line begins with this text; what follows
    // it is left open.
    EXPECT_EQ(t.log.lines()[0].rfind("Error in a timed routine of (anonymous namespace)::Host on 'h': The object of type '(anonymous namespace)::Host'", 0), 0u)
        << t.log.lines()[0];
}

TEST(Routines, WaitingForAnotherRoutineAndNestedRoutines) {
    std::vector<std::string> out;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    RoutineHandle child = h.startRoutine(appendEveryFrame(out, "child", 2));
    h.startRoutine([](RoutineHandle child, std::vector<std::string>& out) -> Routine {
        co_await waitFor(child);
        out.push_back("after child");
        // Awaiting a Routine directly runs it as part of this one, which goes on only when the
        // inner one has ended.
        co_await appendEveryFrame(out, "nested", 1);
        out.push_back("after nested");
        co_await [](std::vector<std::string>& out) -> Routine { out.push_back("instant"); co_return; }(out);
        out.push_back("no wait for an instant child");
    }(child, out));
    // The child ends in the second step and the nested routine needs at least one more, so four
    // steps leave at most one frame to spare.
    t.step(4);
    EXPECT_EQ(out, (std::vector<std::string>{"child", "child", "after child", "nested", "after nested", "instant",
                                             "no wait for an instant child"}));
}

TEST(Routines, AnInactiveComponentStartsNothing) {
    std::vector<std::string> out;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    h.setEnabled(false);
    // The body does not run even to its first wait: the journal stays empty, the handle is already
    // finished and one line is logged.
    RoutineHandle r = h.startRoutine(appendEveryFrame(out, "a", 1));
    EXPECT_TRUE(r.finished());
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Timed routine not started: (anonymous namespace)::Host on 'h' is inactive."});
}

// Waits begun while the frame's routines are being resumed keep FIFO order: routines started,
// stopped or re-queued in the middle of the walk, among plain waits and per-frame steps.
struct Looper {
    std::vector<std::string>* out;
    std::string name;
    std::function<void()> atFrame2;  // runs inside this routine's step of frame 2
};

// Takes the Looper by value, so its name and action live in the coroutine's frame.
Routine loop(Looper l) {
    for (;;) {
        FrameTime now = co_await nextFrame();
        l.out->push_back(l.name);
        // The name is written before the action runs, and the action is cleared before it is
        // called, so it happens once, in the middle of this routine's own step.
        if (now.frame == 2 && l.atFrame2) std::exchange(l.atFrame2, nullptr)();
    }
}

class NamedSteps final : public FrameSteps {
public:
    NamedSteps(std::vector<std::string>& out, std::string name) : out_(out), name_(std::move(name)) {}
    bool step(const FrameTime&) override {
        out_.push_back(name_);
        // Returning false keeps the stepping going, so the name is written again in the next
        // frame.
        return false;
    }

private:
    std::vector<std::string>& out_;
    std::string name_;
};

Routine stepped(std::vector<std::string>& out, std::string name) {
    // Has to be a local of the coroutine, which keeps it alive for as long as the scheduler calls
    // its step.
    NamedSteps steps(out, std::move(name));
    co_await stepEachFrame(steps);
}

TEST(Routines, WaitsBegunDuringTheWalkKeepFifoOrder) {
    using Journal = std::vector<std::string>;
    struct Case {
        const char* what;
        // An index into the routines in the order they start. Index 2 is the stepped one, which
        // carries no action and so can't be the actor.
        int actor;  // which routine acts inside its step of frame 2
        std::function<void(Host&, std::vector<RoutineHandle>&, Journal&)> act;
        Journal frame3;
    };
    auto startNew = [](const char* name) {
        return [name](Host& h, std::vector<RoutineHandle>&, Journal& out) { h.startRoutine(loop({&out, name, {}})); };
    };
    auto stop = [](int which) {
        return [which](Host& h, std::vector<RoutineHandle>& r, Journal&) { h.engine().scheduler().stop(r[which]); };
    };
    // A new routine runs to its first wait inside the actor's step, before the actor itself waits
    // again. Its wait is therefore queued ahead of the actor's: started by r3, n comes after s2
    // and before r3.
    const Case cases[] = {
        {"the first starts one", 0, startNew("n"), {"n", "r0", "r1", "s2", "r3", "r4"}},
        {"a middle one starts one", 3, startNew("n"), {"r0", "r1", "s2", "n", "r3", "r4"}},
        {"the last starts one", 4, startNew("n"), {"r0", "r1", "s2", "r3", "n", "r4"}},
        {"the first starts three",
         0,
         [](Host& h, std::vector<RoutineHandle>&, Journal& out) {
             for (const char* n : {"n0", "n1", "n2"}) h.startRoutine(loop({&out, n, {}}));
         },
         {"n0", "n1", "n2", "r0", "r1", "s2", "r3", "r4"}},
        {"one stops a later one", 1, stop(3), {"r0", "r1", "s2", "r4"}},
        {"one stops an earlier one", 3, stop(0), {"r1", "s2", "r3", "r4"}},
        {"one stops the stepped one", 4, stop(2), {"r0", "r1", "r3", "r4"}},
    };
    for (const Case& c : cases) {
        Journal out;
        TestEngine t;
        Host& h = t->createObject("h").addComponent<Host>();
        std::vector<RoutineHandle> routines;
        for (int i = 0; i < 5; ++i) {
            const std::string name = (i == 2 ? "s" : "r") + std::to_string(i);
            if (i == 2) {
                routines.push_back(h.startRoutine(stepped(out, name)));
                continue;
            }
            Looper l{&out, name, {}};
            // Holds the handles by reference because the vector is still being filled here; by
            // frame 2 it is complete, so r1 can stop r3, which starts after it.
            if (i == c.actor) l.atFrame2 = [&h, &routines, &out, act = c.act] { act(h, routines, out); };
            routines.push_back(h.startRoutine(loop(std::move(l))));
        }
        // Frame 1 writes each name once and the action runs in frame 2. The journal is then
        // cleared, so that frame 3 is compared alone.
        t.step(2);
        out.clear();
        t.step();
        EXPECT_EQ(out, c.frame3) << c.what;
        out.clear();
        // A second look shows that the new order is lasting, not an effect of the frame right
        // after the change.
        t.step();
        EXPECT_EQ(out, c.frame3) << c.what << ", one frame later";
    }
}

TEST(Routines, TimedWaitsThatEndResumeBeforeTheFramesNextFrameWaits) {
    std::vector<std::string> out;
    TestEngine t;
    Host& h = t->createObject("h").addComponent<Host>();
    h.startRoutine(loop({&out, "next", {}}));
    h.startRoutine([](std::vector<std::string>& out) -> Routine {
        co_await waitSeconds(0);
        out.push_back("zero seconds");
        // The counter lives in the predicate itself. Its first call comes at once in frame 1 and
        // its second, which returns true, in frame 2.
        co_await waitUntil([n = 0]() mutable { return ++n == 2; });
        out.push_back("predicate");
    }(out));
    // "next" was started first, yet in frames 1 and 2 the timed routine's entry comes before it.
    // By frame 3 that routine has ended and only "next" is written.
    t.step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"zero seconds", "next", "predicate", "next", "next"}));
}

}  // namespace
