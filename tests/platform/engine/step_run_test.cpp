// A routine that hands its per-frame work to a run must be indistinguishable from the routine
// doing that work itself, once per frame, over next-frame waits and ending after the last step:
// same frames, same order among all other waits, same endings when stopped or failing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/step_run.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

using Journal = std::vector<std::string>;

class Host : public Component {};

// Per-frame work: writes "name@frame" at every step, is done after `steps` steps, and throws
// in step `throwAt` (0: never).
struct Counting {
    Journal* journal;
    int name;
    int steps;
    int throwAt = 0;
    int taken = 0;

    bool step(const FrameTime& now) {
        journal->push_back(std::to_string(name) + "@" + std::to_string(now.frame));
        if (++taken == throwAt) throw std::runtime_error("step failed");
        return taken >= steps;
    }
};

struct RunKey {
    int kind;          // 0 or 1
    Journal* opened;   // gets "run <kind>" for every run opened
};

// Small runs, so that full runs come up often.
class CountingRun final : public StepRunOf<Counting, 4> {
public:
    explicit CountingRun(RunKey key) : StepRunOf(kind(key)) { key.opened->push_back("run " + std::to_string(key.kind)); }
    static const void* kind(RunKey key) { return &kinds_[key.kind]; }

    std::uint32_t stepFrom(std::uint32_t i, const FrameTime& now, std::exception_ptr& error) override {
        const std::uint32_t end = size();
        try {
            for (; i < end; ++i)
                if (in(i) && member(i).step(now)) return i;
        } catch (...) {
            error = std::current_exception();
        }
        return i;
    }

private:
    static constexpr char kinds_[2] = {};
};

enum class Form { run, loop };

Routine counting(Counting work, RunKey key, Form form) {
    if (form == Form::run) {
        co_await stepInRun<CountingRun>(key, work);
    } else {
        for (;;) {
            const FrameTime now = co_await nextFrame();
            if (work.step(now)) co_return;
        }
    }
}

// ---- random mixes, in both forms --------------------------------------------------------------

enum class Kind { counting, logger, starter, stop };

// One start (or a stop) of a plan. A starter waits for the next frame (or for the end of this
// one) and then starts `count` counting routines of `kind` with `steps` steps each.
struct Event {
    Kind what = Kind::counting;
    int kind = 0;
    int steps = 1;
    int throwAt = 0;
    bool atEndOfFrame = false;
    int count = 0;
    int pick = 0;  // the stop's victim, among the routines started so far
};

struct Mix {
    Form form;
    Journal journal;
    Journal opened;
    TestEngine t;
    Host* host = nullptr;
    std::vector<RoutineHandle> handles;

    explicit Mix(Form f) : form(f) { host = &t->createObject("host").addComponent<Host>(); }

    void start(const Event& e) {
        if (e.what == Kind::stop) {
            if (!handles.empty()) t->scheduler().stop(handles[static_cast<std::size_t>(e.pick) % handles.size()]);
            return;
        }
        // The handle exists once the start returns; a stop meanwhile finds an ended routine.
        const int name = static_cast<int>(handles.size());
        handles.emplace_back();
        RoutineHandle h;
        switch (e.what) {
            case Kind::counting:
                h = host->startRoutine(counting({&journal, name, e.steps, e.throwAt}, {e.kind, &opened}, form));
                break;
            case Kind::logger:
                h = host->startRoutine([](Journal& j, int name, int frames) -> Routine {
                    for (int i = 0; i < frames; ++i) {
                        const FrameTime now = co_await nextFrame();
                        j.push_back("L" + std::to_string(name) + "@" + std::to_string(now.frame));
                    }
                }(journal, name, e.steps));
                break;
            case Kind::starter:
                h = host->startRoutine([](Mix& m, Event e) -> Routine {
                    if (e.atEndOfFrame)
                        co_await endOfFrame();
                    else
                        co_await nextFrame();
                    for (int i = 0; i < e.count; ++i) m.start({Kind::counting, e.kind, e.steps, 0});
                }(*this, e));
                break;
            case Kind::stop: break;
        }
        handles[static_cast<std::size_t>(name)] = h;
    }
};

using Plan = std::vector<std::vector<Event>>;  // per frame, what happens before its routine phase

Plan makePlan(std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    Plan plan(20);
    for (auto& frame : plan) {
        for (int i = below(7); i > 0; --i) {
            Event e;
            const int roll = below(100);
            e.what = roll < 55 ? Kind::counting : roll < 70 ? Kind::logger : roll < 85 ? Kind::starter : Kind::stop;
            e.kind = below(2);
            e.steps = 1 + below(6);
            e.throwAt = below(8) == 0 ? 1 + below(e.steps) : 0;
            e.atEndOfFrame = below(2) == 0;
            e.count = 1 + below(5);
            e.pick = below(1000);
            frame.push_back(e);
        }
    }
    return plan;
}

class Driver : public Component {
public:
    std::function<void()> onFrame;
    void everyFrame() override {
        if (onFrame) onFrame();
    }
};

// Frame by frame: the journal, the routines still running and the log.
std::vector<std::string> run(const Plan& plan, Form form) {
    Mix m(form);
    Driver& driver = m.t->createObject("driver").addComponent<Driver>();
    std::vector<std::string> frames;
    for (std::size_t f = 0; f < plan.size() + 8; ++f) {
        if (f == 0) {
            for (const Event& e : plan[0]) m.start(e);
        } else {
            driver.onFrame = [&] {
                if (f < plan.size())
                    for (const Event& e : plan[f]) m.start(e);
            };
            m.t.step();
        }
        std::string line;
        for (const std::string& j : m.journal) line += j + " ";
        line += "| live " + std::to_string(m.t->scheduler().liveCount()) + " | log " + std::to_string(m.t.log.lines().size());
        for (const RoutineHandle& h : m.handles) line += h.finished() ? " x" : " o";
        frames.push_back(line);
        m.journal.clear();
    }
    return frames;
}

TEST(StepRuns, RandomMixesStepInTheSameFramesAndOrderAsLoopsOverNextFrameWaits) {
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        const Plan plan = makePlan(seed);
        const auto inRuns = run(plan, Form::run);
        const auto looped = run(plan, Form::loop);
        ASSERT_EQ(inRuns.size(), looped.size());
        for (std::size_t f = 0; f < inRuns.size(); ++f) ASSERT_EQ(inRuns[f], looped[f]) << "seed " << seed << ", frame " << f;
    }
}

// ---- joining ----------------------------------------------------------------------------------

TEST(StepRuns, RoutinesStartedOneAfterAnotherShareARunUntilAnotherWaitBeginsOrTheFrameEnds) {
    Mix m(Form::run);
    auto counting0 = [&] { m.start({Kind::counting, 0, 3}); };
    for (int i = 0; i < 5; ++i) counting0();      // a full run of four, and one more
    m.start({Kind::logger, 0, 1});                // a plain wait between
    counting0();
    m.start({Kind::counting, 1, 3});              // another kind between
    counting0();
    EXPECT_EQ(m.opened, (Journal{"run 0", "run 0", "run 0", "run 1", "run 0"}));
    m.t.step();
    EXPECT_EQ(m.journal, (Journal{"0@1", "1@1", "2@1", "3@1", "4@1", "L5@1", "6@1", "7@1", "8@1"}));
}

// A run opened before a frame began takes no members in that frame, even when nothing else has
// begun waiting since: they would step in the frame they began in.
TEST(StepRuns, ARunTakesMembersOnlyInTheFrameItWasOpenedIn) {
    Mix m(Form::run);
    Driver& driver = m.t->createObject("driver").addComponent<Driver>();
    m.start({Kind::counting, 0, 2});
    driver.onFrame = [&] {
        m.start({Kind::counting, 0, 2});
        driver.onFrame = nullptr;
    };
    m.t.step(3);
    // In frame 2 the second one goes first: its wait began in frame 1 before the walk, the
    // first one's began again during that walk.
    EXPECT_EQ(m.journal, (Journal{"0@1", "1@2", "0@2", "1@3"}));
    EXPECT_EQ(m.opened, (Journal{"run 0", "run 0"}));
}

// ---- endings ----------------------------------------------------------------------------------

TEST(StepRuns, AThrowingStepEndsItsRoutineWithOneLogLineAndTheRunGoesOn) {
    Mix m(Form::run);
    m.start({Kind::counting, 0, 3});
    m.start({Kind::counting, 0, 3, 2});
    m.start({Kind::counting, 0, 3});
    m.t.step(2);
    EXPECT_EQ(m.journal, (Journal{"0@1", "1@1", "2@1", "0@2", "1@2", "2@2"}));
    EXPECT_TRUE(m.handles[1].finished());
    ASSERT_EQ(m.t.log.lines().size(), 1u);
    EXPECT_NE(m.t.log.lines()[0].find("step failed"), std::string::npos);
    m.journal.clear();
    m.t.step(2);
    EXPECT_EQ(m.journal, (Journal{"0@3", "2@3"}));
    EXPECT_EQ(m.t->scheduler().liveCount(), 0u);
}

TEST(StepRuns, StoppedMembersNeverStepAgainAndAnEngineGoingAwayEndsTheRest) {
    Mix m(Form::run);
    for (int i = 0; i < 6; ++i) m.start({Kind::counting, 0, 100});
    m.t.step();
    for (int i : {0, 1, 2, 3}) m.t->scheduler().stop(m.handles[static_cast<std::size_t>(i)]);  // a whole run
    m.host->stopRoutine(m.handles[5]);
    m.journal.clear();
    m.t.step(2);
    EXPECT_EQ(m.journal, (Journal{"4@2", "4@3"}));
    EXPECT_EQ(m.t->scheduler().liveCount(), 1u);
    const RoutineHandle last = m.handles[4];
    m.t.restart();
    EXPECT_TRUE(last.finished());
}

}  // namespace
