// The scheduler against a reference model of its ordering rules. Seeded random scripts of
// routines (journal lines, every kind of routine-phase wait, per-frame steps, starts and stops
// from inside routines, from steps and from the per-frame hook) run twice: once as real
// routines on the engine, once through a plain simulation that orders every wait by an explicit
// sequence number. Both sides share the script interpreter, so they can differ only in how
// waits are ordered and ended. The journals must agree frame by frame, and so must which
// routines still run.
//
// The model's rules for one frame's routine phase:
//   1. Timed waits (seconds, predicates) begun in an earlier frame, in the order they began:
//      a seconds wait ends once clock + 1e-6 >= its begin time + max(0, s); a predicate is
//      called once per visit and ends the wait when true.
//   2. Next-frame waits and per-frame steps begun in an earlier frame, in the order they
//      began: a next-frame wait resumes; a steps wait is stepped, resumes when the step returns
//      true and otherwise begins again at that moment.
//   3. Waits for another routine, whenever begun (also during this pass), in the order they
//      began: each resumes if the other routine has ended.
// A wait takes the next sequence number at the moment it begins, wherever that is. A predicate
// is called once inside the co_await, and a true result does not suspend. A stopped routine
// ends at once, unless it is running (it ends at its next suspension) or being stepped (it ends
// right after its step).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

using Journal = std::vector<std::string>;

enum class Op { log, next, seconds, until, steps, waitFor, start, stop, stopAll, finish };

// One step of a script. `n` is the seconds index, the predicate's calls, the number of steps,
// the script to start, or the pick of the routine to stop or wait for. A steps action also does
// `side` (a start or a stop, with `sideN`) in its step number `sideAt`.
struct Action {
    Op op = Op::finish;
    int n = 0;
    Op side = Op::finish;
    int sideN = 0;
    int sideAt = 0;
};

struct Script {
    std::vector<Action> actions;
    int repeats = 0;  // times the actions run again before the routine finishes
};

struct Plan {
    std::vector<Script> scripts;
    std::vector<int> initial;               // scripts started before the first frame
    std::vector<std::vector<Action>> hook;  // per frame: starts and stops of the per-frame hook
};

constexpr int frames = 60;
constexpr int maxRoutines = 60;  // starts beyond it do nothing, so scripts cannot fork forever
constexpr float secondsTable[] = {0.0f, 0.5f / 60.0f, 1.0f / 60.0f, 2.5f / 60.0f, 5.0f / 60.0f};

// A started routine's place in its script.
struct Cursor {
    int script = 0;
    std::size_t pc = 0;
    int repeatsLeft = 0;
    std::string name;
};

// What both sides give the interpreter: starting and stopping routines, the frame, the journal.
class World {
public:
    explicit World(const Plan& plan) : plan_(plan) {}
    virtual ~World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    [[nodiscard]] const Plan& plan() const { return plan_; }
    [[nodiscard]] int started() const { return started_; }
    [[nodiscard]] virtual std::uint64_t frame() const = 0;
    // Started, its handle returned, and not ended.
    [[nodiscard]] virtual bool runs(int routine) const = 0;

    void start(int script) {
        if (started_ >= maxRoutines) return;
        const int routine = started_++;
        launch(routine, {script, 0, plan_.scripts[static_cast<std::size_t>(script)].repeats, "r" + std::to_string(routine)});
    }
    // Mostly one of the routines that still run; sometimes any routine started so far, so that
    // stops of ended routines (which must do nothing) come up too.
    [[nodiscard]] int pick(int n) const {
        int running = 0;
        for (int r = 0; r < started_; ++r) running += runs(r) ? 1 : 0;
        if (n % 4 == 0 || running == 0) return n / 4 % started_;
        for (int r = 0, k = n / 4 % running;; ++r)
            if (runs(r) && k-- == 0) return r;
    }
    // A start or a stop asked for by a script, a step or the hook.
    void act(Op op, int n) {
        if (op == Op::start) start(n);
        if (op == Op::stop && started_ > 0) stop(pick(n));
        if (op == Op::stopAll) stopAll();
    }
    void line(const std::string& who, const char* what) { journal.push_back(who + what + std::to_string(frame())); }

    Journal journal;

protected:
    virtual void launch(int routine, Cursor cursor) = 0;
    virtual void stop(int routine) = 0;
    virtual void stopAll() = 0;

private:
    const Plan& plan_;
    int started_ = 0;
};

const Action finishAction{};

// Runs a routine's script up to its next wait and returns that wait; at the end of the script
// (or at a finish) writes "name:done@frame" and returns a finish.
const Action& runToWait(World& w, Cursor& c) {
    const Script& s = w.plan().scripts[static_cast<std::size_t>(c.script)];
    for (;;) {
        if (c.pc == s.actions.size()) {
            if (c.repeatsLeft-- > 0) {
                c.pc = 0;
                continue;
            }
            w.line(c.name, ":done@");
            return finishAction;
        }
        const Action& a = s.actions[c.pc++];
        switch (a.op) {
            case Op::log: w.line(c.name, "@"); break;
            case Op::start:
            case Op::stop:
            case Op::stopAll: w.act(a.op, a.n); break;
            case Op::finish: w.line(c.name, ":done@"); return a;
            default: return a;
        }
    }
}

// One call of a steps action's step: writes "name:step@frame", does the side action in its
// turn, and asks to resume after `n` steps.
bool takeStep(World& w, const Action& a, const std::string& name, int& taken) {
    w.line(name, ":step@");
    ++taken;
    if (taken == a.sideAt) w.act(a.side, a.sideN);
    return taken >= a.n;
}

void runHook(World& w) {
    const auto& hook = w.plan().hook;
    if (w.frame() < hook.size())
        for (const Action& a : hook[w.frame()]) w.act(a.op, a.n);
}

// ---- the real side: one coroutine interprets the script ----------------------------------------

class Driver : public Component {
public:
    std::function<void()> onFrame;
    void everyFrame() override {
        if (onFrame) onFrame();
    }
};

class RealWorld;
Routine scripted(RealWorld& w, Cursor c);

class RealWorld final : public World {
public:
    RealWorld(const Plan& plan, Engine& engine, Driver& owner) : World(plan), engine_(engine), owner_(owner) {}
    [[nodiscard]] std::uint64_t frame() const override { return engine_.frameCount(); }
    [[nodiscard]] bool runs(int routine) const override { return !handle(routine).finished(); }
    [[nodiscard]] const RoutineHandle& handle(int routine) const { return handles_[static_cast<std::size_t>(routine)]; }
    [[nodiscard]] std::size_t live() const { return engine_.scheduler().liveCount(); }

protected:
    void launch(int routine, Cursor cursor) override {
        // The handle exists once the start returns; until then it reads as ended, for stops
        // and waits alike (the model does the same).
        handles_.emplace_back();
        RoutineHandle h = owner_.startRoutine(scripted(*this, std::move(cursor)));
        handles_[static_cast<std::size_t>(routine)] = h;
    }
    void stop(int routine) override { engine_.scheduler().stop(handle(routine)); }
    void stopAll() override { owner_.stopAllRoutines(); }

private:
    Engine& engine_;
    Driver& owner_;
    std::vector<RoutineHandle> handles_;
};

class ScriptSteps final : public FrameSteps {
public:
    ScriptSteps(World& w, const Action& a, const std::string& name) : w_(w), a_(a), name_(name) {}
    bool step(const FrameTime&) override { return takeStep(w_, a_, name_, taken_); }

private:
    World& w_;
    const Action& a_;
    const std::string& name_;
    int taken_ = 0;
};

Routine scripted(RealWorld& w, Cursor c) {
    for (;;) {
        const Action& a = runToWait(w, c);
        FrameTime now{};
        switch (a.op) {
            case Op::next: now = co_await nextFrame(); break;
            case Op::seconds: now = co_await waitSeconds(secondsTable[a.n]); break;
            case Op::until: now = co_await waitUntil([calls = 0, need = a.n]() mutable { return ++calls >= need; }); break;
            case Op::steps: {
                ScriptSteps steps(w, a, c.name);
                now = co_await stepEachFrame(steps);
                break;
            }
            case Op::waitFor: now = co_await waitFor(w.handle(w.pick(a.n))); break;
            default: co_return;
        }
        if (now.frame != w.frame()) w.line(c.name, ":resumed with another frame's clock@");
    }
}

// ---- the model --------------------------------------------------------------------------------

class ModelWorld final : public World {
public:
    explicit ModelWorld(const Plan& plan) : World(plan) {}
    [[nodiscard]] std::uint64_t frame() const override { return frame_; }
    [[nodiscard]] bool runs(int routine) const override {
        const Simulated& r = *routines_[static_cast<std::size_t>(routine)];
        return r.handleKnown && !r.finished;
    }
    [[nodiscard]] std::size_t live() const {
        return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->finished; }));
    }

    void runFrame(float delta) {
        ++frame_;
        time_ += delta;
        runHook(*this);
        visitInOrder([&](const Simulated& r) { return (r.wait == Op::seconds || r.wait == Op::until) && r.beganFrame < frame_; },
                     [&](int i) {
                         Simulated& r = at(i);
                         if (r.wait == Op::seconds ? time_ + 1e-6 >= r.resumeAt : ++r.calls >= r.action->n) resume(i);
                     });
        visitInOrder([&](const Simulated& r) { return (r.wait == Op::next || r.wait == Op::steps) && r.beganFrame < frame_; },
                     [&](int i) {
                         if (at(i).wait == Op::next) {
                             resume(i);
                             return;
                         }
                         Simulated& r = at(i);
                         r.stepping = true;
                         const bool done = takeStep(*this, *r.action, r.cursor.name, r.taken);
                         r.stepping = false;
                         if (r.stopRequested) {
                             end(i);
                         } else if (done) {
                             resume(i);
                         } else {
                             r.seq = nextSeq_++;
                             r.beganFrame = frame_;
                         }
                     });
        visitInOrder([&](const Simulated& r) { return r.wait == Op::waitFor; },
                     [&](int i) {
                         if (isOver(at(i).awaited)) resume(i);
                     });
    }

protected:
    void launch(int routine, Cursor cursor) override {
        routines_.push_back(std::make_unique<Simulated>());
        at(routine).cursor = std::move(cursor);
        resume(routine);
        at(routine).handleKnown = true;
    }
    void stop(int routine) override {
        if (runs(routine)) stopOne(routine);
    }
    void stopAll() override {
        for (int i = 0; i < static_cast<int>(routines_.size()); ++i)
            if (!at(i).finished) stopOne(i);
    }

private:
    struct Simulated {
        Cursor cursor;
        bool handleKnown = false;
        bool finished = false;
        bool running = false;
        bool stepping = false;
        bool stopRequested = false;
        Op wait = Op::finish;  // finish: not waiting
        const Action* action = nullptr;
        std::uint64_t seq = 0;
        std::uint64_t beganFrame = 0;
        double resumeAt = 0.0;
        int calls = 0;
        int taken = 0;
        int awaited = -1;  // -1: a routine whose handle did not exist yet
    };

    // Held by pointer, so routines started while another one is interpreted leave it in place.
    Simulated& at(int i) { return *routines_[static_cast<std::size_t>(i)]; }
    [[nodiscard]] bool isOver(int routine) const { return routine < 0 || routines_[static_cast<std::size_t>(routine)]->finished; }

    void stopOne(int i) {
        Simulated& r = at(i);
        if (r.running || r.stepping)
            r.stopRequested = true;
        else
            end(i);
    }
    void end(int i) {
        at(i).finished = true;
        at(i).wait = Op::finish;
    }

    // Visits the waits that `eligible` selects in the order they began, one at a time, each
    // after the previous visit has done its work. Waits begun meanwhile come after everything
    // visited so far, and are visited too when eligible.
    template <class Eligible, class Visit>
    void visitInOrder(Eligible eligible, Visit visit) {
        for (std::uint64_t last = 0;;) {
            int best = -1;
            for (int i = 0; i < static_cast<int>(routines_.size()); ++i) {
                const Simulated& r = at(i);
                if (r.finished || r.wait == Op::finish || r.seq <= last || !eligible(r)) continue;
                if (best < 0 || r.seq < at(best).seq) best = i;
            }
            if (best < 0) return;
            last = at(best).seq;
            visit(best);
        }
    }

    void resume(int i) {
        at(i).wait = Op::finish;
        at(i).running = true;
        for (;;) {
            const Action& a = runToWait(*this, at(i).cursor);
            Simulated& r = at(i);
            if (a.op == Op::finish) break;
            if (a.op == Op::until) {
                r.calls = 1;
                if (r.calls >= a.n) continue;
            }
            if (a.op == Op::waitFor) {
                const int target = pick(a.n);
                r.awaited = at(target).handleKnown ? target : -1;
                if (isOver(r.awaited)) continue;
            }
            r.running = false;
            if (r.stopRequested) {
                end(i);
                return;
            }
            r.wait = a.op;
            r.action = &a;
            r.seq = nextSeq_++;
            r.beganFrame = frame_;
            r.resumeAt = time_ + (a.op == Op::seconds ? std::max(0.0, static_cast<double>(secondsTable[a.n])) : 0.0);
            r.taken = 0;
            return;
        }
        at(i).running = false;
        end(i);
    }

    std::vector<std::unique_ptr<Simulated>> routines_;
    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    std::uint64_t nextSeq_ = 1;
};

// ---- scripts ----------------------------------------------------------------------------------

struct Weighted {
    Op op;
    int weight;
};
// Timed waits and stops weigh most: a stop that lands in the middle of a walk, among waits kept
// and waits resumed, is where bookkeeping goes wrong.
constexpr Weighted actionWeights[] = {
    {Op::log, 15}, {Op::next, 8},   {Op::seconds, 20}, {Op::until, 14}, {Op::steps, 10},
    {Op::waitFor, 3}, {Op::start, 10}, {Op::stop, 20},    {Op::finish, 2},
};
constexpr int totalWeight = [] {
    int sum = 0;
    for (const Weighted& w : actionWeights) sum += w.weight;
    return sum;
}();

Plan makePlan(std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto below = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    Plan plan;
    const int scripts = 3 + below(5);
    auto startOrStop = [&](int startPercent) {
        const bool start = below(100) < startPercent;
        return Action{start ? Op::start : Op::stop, start ? below(scripts) : below(1000)};
    };
    for (int s = 0; s < scripts; ++s) {
        Script script;
        script.repeats = below(3);
        for (int i = 1 + below(7); i > 0; --i) {
            int roll = below(totalWeight);
            std::size_t k = 0;
            while (roll >= actionWeights[k].weight) roll -= actionWeights[k++].weight;
            Action a{actionWeights[k].op};
            switch (a.op) {
                case Op::seconds: a.n = below(5); break;
                case Op::until: a.n = 1 + below(10); break;
                case Op::steps:
                    a.n = 1 + below(8);
                    if (below(2) == 0) {
                        const Action side = startOrStop(50);
                        a.side = side.op;
                        a.sideN = side.n;
                        a.sideAt = 1 + below(a.n);
                    }
                    break;
                case Op::waitFor:
                case Op::stop: a.n = below(1000); break;
                case Op::start: a.n = below(scripts); break;
                default: break;
            }
            script.actions.push_back(a);
        }
        plan.scripts.push_back(std::move(script));
    }
    for (int i = 1 + below(4); i > 0; --i) plan.initial.push_back(below(scripts));
    plan.hook.resize(frames + 1);
    for (int f = 1; f <= frames; ++f) {
        if (below(100) >= 35) continue;
        for (int i = 1 + below(2); i > 0; --i) {
            Action a = startOrStop(70);
            if (below(100) < 3) a.op = Op::stopAll;
            plan.hook[static_cast<std::size_t>(f)].push_back(a);
        }
    }
    return plan;
}

std::string describe(const Plan& plan) {
    static const char* const names[] = {"log", "next", "seconds", "until", "steps", "waitFor", "start", "stop", "stopAll", "finish"};
    std::ostringstream out;
    for (std::size_t s = 0; s < plan.scripts.size(); ++s) {
        out << "  script " << s << " (repeats " << plan.scripts[s].repeats << "):";
        for (const Action& a : plan.scripts[s].actions) {
            out << ' ' << names[static_cast<int>(a.op)];
            if (a.op != Op::log && a.op != Op::next && a.op != Op::finish) out << '(' << a.n << ')';
            if (a.op == Op::steps && a.sideAt > 0) out << '[' << names[static_cast<int>(a.side)] << '(' << a.sideN << ")@" << a.sideAt << ']';
        }
        out << '\n';
    }
    out << "  started first:";
    for (int s : plan.initial) out << ' ' << s;
    out << "\n  hook:";
    for (std::size_t f = 0; f < plan.hook.size(); ++f)
        for (const Action& a : plan.hook[f]) out << " f" << f << ':' << names[static_cast<int>(a.op)] << '(' << a.n << ')';
    out << '\n';
    return out.str();
}

std::string lines(const Journal& j, std::size_t from) {
    std::string s;
    for (std::size_t i = from; i < j.size(); ++i) s += (i == from ? "" : " ") + j[i];
    return s;
}

// An engine whose scheduler disagreed may still list routines it has already destroyed, and
// tearing it down would destroy them again and break every later test of the process; such an
// engine is left alone instead.
void keepUnreleased(std::unique_ptr<TestEngine> engine) { static_cast<void>(engine.release()); }

// Runs a plan on both sides; empty when they agree, otherwise the first frame that differs.
std::string compare(const Plan& plan) {
    auto engine = std::make_unique<TestEngine>();
    TestEngine& t = *engine;
    Driver& driver = t->createObject("driver").addComponent<Driver>();
    RealWorld real(plan, t.get(), driver);
    ModelWorld model(plan);
    driver.onFrame = [&] { runHook(real); };
    std::size_t realFrom = 0;
    std::size_t modelFrom = 0;
    for (int f = 0; f <= frames; ++f) {
        if (f == 0) {
            for (int s : plan.initial) {
                real.start(s);
                model.start(s);
            }
        } else {
            t.step();
            model.runFrame(t.delta());
        }
        std::ostringstream diff;
        const std::string realLines = lines(real.journal, realFrom);
        const std::string modelLines = lines(model.journal, modelFrom);
        if (realLines != modelLines) diff << "  journal\n    scheduler: " << realLines << "\n    model:     " << modelLines << '\n';
        if (real.started() != model.started()) diff << "  routines started: " << real.started() << " vs " << model.started() << '\n';
        if (real.live() != model.live()) diff << "  routines running: " << real.live() << " vs " << model.live() << '\n';
        for (int r = 0; r < std::min(real.started(), model.started()); ++r)
            if (real.runs(r) != model.runs(r)) diff << "  r" << r << (model.runs(r) ? " has ended" : " still runs") << '\n';
        if (!diff.str().empty()) {
            keepUnreleased(std::move(engine));
            return "first difference in frame " + std::to_string(f) + ":\n" + diff.str() + describe(plan);
        }
        realFrom = real.journal.size();
        modelFrom = model.journal.size();
    }
    return {};
}

// Blocks of seeds, so that a run that crashes on a fault still names where to look.
constexpr std::uint32_t seedsPerBlock = 20;
class SchedulerModelSeeds : public testing::TestWithParam<std::uint32_t> {};

TEST_P(SchedulerModelSeeds, RandomScriptsMatchTheModelFrameByFrame) {
    for (std::uint32_t seed = GetParam() * seedsPerBlock + 1; seed <= (GetParam() + 1) * seedsPerBlock; ++seed) {
        const std::string diff = compare(makePlan(seed));
        EXPECT_TRUE(diff.empty()) << "seed " << seed << ", " << diff;
    }
}

INSTANTIATE_TEST_SUITE_P(SchedulerModel, SchedulerModelSeeds, testing::Range(0u, 20u));

// ---- a fault the random scripts found, reduced ------------------------------------------------

class Host : public Component {};

// Steps that write "name@frame" and never ask to resume.
class EndlessSteps final : public FrameSteps {
public:
    EndlessSteps(Journal& j, std::string name) : journal_(j), name_(std::move(name)) {}
    bool step(const FrameTime& now) override {
        journal_.push_back(name_ + "@" + std::to_string(now.frame));
        return false;
    }

private:
    Journal& journal_;
    std::string name_;
};

Routine stepForever(Journal& j) {
    EndlessSteps steps(j, "first");
    co_await stepEachFrame(steps);
}

// A routine stopped in a frame after another routine stopped a waiter that the frame's walk of
// timed (or join) waits had already kept must end at once: one step in frame 1, none in frame 2.
// `first` is the first routine started, whose place in the frame's lists is what goes wrong.
TEST(SchedulerModel, AStoppedRoutineNeverStepsAgainAfterAStopInsideATimedOrJoinWalk) {
    struct Case {
        const char* what;
        // Starts, after `first`, a routine that frame 1's walk keeps waiting (its handle goes to
        // `kept`), then one that the same walk resumes and that stops the kept one.
        std::function<void(Host&, RoutineHandle& kept)> startTheRest;
    };
    auto stopAfter = [](Host& h, RoutineHandle& kept, auto wait) -> Routine {
        co_await wait();
        h.stopRoutine(kept);
    };
    const Case cases[] = {
        {"timed waits",
         [&](Host& h, RoutineHandle& kept) {
             kept = h.startRoutine([]() -> Routine { co_await waitSeconds(5.0f / 60.0f); }());
             h.startRoutine(stopAfter(h, kept, [] { return waitSeconds(0); }));
         }},
        {"join waits",
         [&](Host& h, RoutineHandle& kept) {
             RoutineHandle later = h.startRoutine([]() -> Routine { co_await waitSeconds(5.0f / 60.0f); }());
             RoutineHandle soon = h.startRoutine([]() -> Routine { co_await nextFrame(); }());
             kept = h.startRoutine([](RoutineHandle later) -> Routine { co_await waitFor(later); }(later));
             h.startRoutine(stopAfter(h, kept, [soon] { return waitFor(soon); }));
         }},
    };
    for (const Case& c : cases) {
        Journal j;
        auto engine = std::make_unique<TestEngine>();
        TestEngine& t = *engine;
        Host& h = t->createObject("h").addComponent<Host>();
        RoutineHandle first = h.startRoutine(stepForever(j));
        RoutineHandle kept;
        c.startTheRest(h, kept);
        t.step();
        h.stopRoutine(first);
        ASSERT_TRUE(first.finished()) << c.what;
        t.step();
        EXPECT_EQ(j, Journal{"first@1"}) << c.what;
        if (j != Journal{"first@1"}) keepUnreleased(std::move(engine));
    }
}

}  // namespace
