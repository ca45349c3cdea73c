#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/log.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/step_run.h"

namespace engine {
namespace {
constexpr double secondsSlack = 1e-6;  // absorbs float sums of a constant delta
}

// ---- awaiters ---------------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Routine::Handle h) {
    clock = h.promise().clock;
    h.promise().scheduler->enqueue(h, kind, seconds);
}

bool UntilAwaiter::await_suspend(Routine::Handle h) {
    clock = h.promise().clock;
    if (predicate()) return false;
    h.promise().scheduler->enqueueUntil(h, &predicate);
    return true;
}

bool RoutineAwaiter::await_suspend(Routine::Handle h) {
    clock = h.promise().clock;
    if (other.finished()) return false;
    h.promise().scheduler->enqueueRoutine(h, other.status().get());
    return true;
}

void StepsAwaiter::await_suspend(Routine::Handle h) {
    clock = h.promise().clock;
    h.promise().scheduler->enqueueSteps(h, steps);
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    auto& p = parent.promise();
    clock = p.clock;
    RoutineHandle h = p.scheduler->start(*p.owner, std::move(child));
    status = h.status();
    if (h.finished()) return false;
    p.scheduler->enqueueRoutine(parent, status.get());
    return true;
}

// ---- scheduler --------------------------------------------------------------------------------

Scheduler::Scheduler(const Log& log) : log_(log), frameList_(256), timedList_(64), joinList_(64), endList_(256), fixedList_(64) {}

Scheduler::~Scheduler() {
    auto end = [](Handle h) {
        h.promise().status->finished = true;
        h.destroy();
    };
    for (auto* list : {&frameList_, &timedList_, &joinList_, &endList_, &fixedList_})
        list->forEach([&](const Waiting& w) {
            if (Handle h = w.handle) {
                end(h);
            } else if (StepRun* run = w.run()) {
                for (std::uint32_t i = 0; i < run->size(); ++i)
                    if (Routine::promise_type* p = run->routineAt(i)) end(Handle::from_promise(*p));
                delete run;
            }
        });
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    Handle h = routine.release();
    if (!h) return {};
    auto& p = h.promise();
    p.scheduler = this;
    p.clock = &now_;
    p.owner = &owner;
    p.status = std::allocate_shared<RoutineStatus>(routine_pool::Allocator<RoutineStatus>{});
    p.status->promise = &p;
    if (freeIds_.empty()) {
        p.id = static_cast<std::uint32_t>(slots_.size());
        slots_.push_back(0);
    } else {
        p.id = freeIds_.back();
        freeIds_.pop_back();
    }
    // Link into the owner's list (newest first; order there does not matter).
    p.nextOfOwner = owner.routines_;
    if (owner.routines_) owner.routines_->prevOfOwner = &p;
    owner.routines_ = &p;
    ++live_;
    RoutineHandle handle(p.status);
    resume(h);
    return handle;
}

void Scheduler::unlink(Handle h) {
    auto& p = h.promise();
    if (p.prevOfOwner)
        p.prevOfOwner->nextOfOwner = p.nextOfOwner;
    else if (p.owner && p.owner->routines_ == &p)
        p.owner->routines_ = p.nextOfOwner;
    if (p.nextOfOwner) p.nextOfOwner->prevOfOwner = p.prevOfOwner;
    p.prevOfOwner = p.nextOfOwner = nullptr;
}

void Scheduler::finish(Handle h) {
    auto& p = h.promise();
    if (p.error && !p.stopRequested) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& e) {
            logFailure(p.owner, e.what());
        } catch (...) {
            logFailure(p.owner, "unknown error");
        }
    }
    unlink(h);
    freeIds_.push_back(p.id);
    p.status->finished = true;
    p.status->promise = nullptr;
    --live_;
    h.destroy();
}

void Scheduler::logFailure(const Component* owner, const char* what) {
    log_.write("Error in a timed routine of " + (owner ? owner->describe() : std::string("nothing")) + ": " +
               escapeForLog(what));
}

void Scheduler::resume(Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::none;
    p.steps = nullptr;
    p.running = true;
    h.resume();
    p.running = false;
    if (h.done() || p.stopRequested) {
        if (!h.done()) {
            // Stopped while running: it may have queued itself again.
            if (p.wait != WaitKind::none) clearSlot(h);
        }
        finish(h);
    }
}

void Scheduler::clearSlot(Handle h) {
    auto& p = h.promise();
    if (p.wait == WaitKind::run) {
        // Its run stays in the list; the walk gives it back once it is empty.
        p.run->leave(p.runIndex);
        p.run = nullptr;
        return;
    }
    auto& list = listFor(p.wait);
    const Pos at = slots_[p.id];
    if (list.holds(at) && list.at(at).handle == h) list.at(at) = {};
}

// A run's entry has no routine and so no slot to keep up to date.
void Scheduler::place(WaitList& list, Pos at, const Waiting& w) {
    if (w.handle) slots_[w.id] = at;
    list.at(at) = w;
}

void Scheduler::push(WaitList& list, const Waiting& w) {
    const Pos at = list.push(w);
    if (w.handle) slots_[w.id] = at;
}

Scheduler::Waiting Scheduler::waiting(Handle h, FrameSteps* steps) const { return {h, steps, now_.frame, h.promise().id}; }

bool Scheduler::busy(const Routine::promise_type& p) const { return p.running || (p.steps && p.steps == stepping_); }

Scheduler::WaitList& Scheduler::listFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::endOfFrame: return endList_;
        case WaitKind::fixedStep: return fixedList_;
        case WaitKind::routine: return joinList_;
        case WaitKind::seconds:
        case WaitKind::until: return timedList_;
        default: return frameList_;
    }
}

void Scheduler::enqueue(Handle h, WaitKind kind, double seconds) {
    auto& p = h.promise();
    p.wait = kind;
    if (kind == WaitKind::nextFrame) {
        pushNextFrame(h, waiting(h));
        return;
    }
    p.resumeAt = now_.time + std::max(0.0, seconds);
    push(listFor(kind), waiting(h));
}

// Outside the next-frame walk a new wait goes behind the list. During the walk, the routine
// being resumed writes its new wait (or the run it opens) back in place while that keeps FIFO
// order: until anything else has been added behind the list in this walk (a routine started
// meanwhile, say), after which every new wait of the walk goes behind the list too, in the
// order it began. Any new wait closes the open run: a routine that joined it later would stand
// before this wait.
void Scheduler::pushNextFrame(Handle h, const Waiting& w) {
    NextFrameWalk& walk = nextFrameWalk_;
    openRun_ = nullptr;
    if (walk.active && walk.inPlace && h == walk.resuming) {
        place(frameList_, walk.write++, w);
        return;
    }
    if (walk.active) walk.inPlace = false;
    push(frameList_, w);
}

void Scheduler::enqueueUntil(Handle h, const Predicate* predicate) {
    auto& p = h.promise();
    p.wait = WaitKind::until;
    p.predicate = predicate;
    push(timedList_, waiting(h));
}

void Scheduler::enqueueRoutine(Handle h, const RoutineStatus* other) {
    auto& p = h.promise();
    p.wait = WaitKind::routine;
    p.awaited = other;
    push(joinList_, waiting(h));
}

void Scheduler::enqueueSteps(Handle h, FrameSteps* steps) {
    auto& p = h.promise();
    p.wait = WaitKind::steps;
    p.steps = steps;
    pushNextFrame(h, waiting(h, steps));
}

StepRun* Scheduler::runToJoin(const void* kind) const {
    return openRun_ && openRun_->joinable(kind) ? openRun_ : nullptr;
}

void Scheduler::openRun(Handle h, StepRun& run) {
    pushNextFrame(h, Waiting{{}, &run, now_.frame, 0});
    openRun_ = &run;
}

void Scheduler::joinRun(Handle h, StepRun& run, std::uint32_t index) {
    auto& p = h.promise();
    p.wait = WaitKind::run;
    p.run = &run;
    p.runIndex = index;
}

void Scheduler::stopAll(Component& owner) {
    // Stopping one routine can never start another, so the list only shrinks here, except for
    // a running routine, which is marked and ends when it next waits.
    auto* p = owner.routines_;
    while (p) {
        auto* next = p->nextOfOwner;
        destroyStopped(Handle::from_promise(*p));
        p = next;
    }
}

std::size_t Scheduler::countOwnedBy(const Component& owner) const {
    std::size_t n = 0;
    for (const auto* p = owner.routines_; p; p = p->nextOfOwner) ++n;
    return n;
}

void Scheduler::stop(const RoutineHandle& handle) {
    if (handle.finished() || !handle.status()->promise) return;
    destroyStopped(Handle::from_promise(*static_cast<Routine::promise_type*>(handle.status()->promise)));
}

void Scheduler::destroyStopped(Handle h) {
    auto& p = h.promise();
    if (busy(p)) {
        // It is running (or being stepped) right now: it ends as soon as control is back here.
        p.stopRequested = true;
        if (!p.running) steppedRoutineStopped_ = true;
        return;
    }
    if (p.wait != WaitKind::none) clearSlot(h);
    p.stopRequested = true;
    finish(h);
}

// For the timed and join lists; next-frame waits have a walk of their own.
bool Scheduler::due(const Waiting& w) {
    auto& p = w.handle.promise();
    switch (p.wait) {
        case WaitKind::seconds: return now_.frame > w.beganFrame && now_.time + secondsSlack >= p.resumeAt;
        case WaitKind::routine: return p.awaited == nullptr || p.awaited->finished;
        case WaitKind::until:
            if (now_.frame <= w.beganFrame) return false;
            return (*p.predicate)();
        default: return true;
    }
}

// The rare endings of a stepEachFrame wait, out of the walk's hot path: the routine resumes
// (its step returned true), or it was stopped while being stepped, or its step threw.
void Scheduler::endSteps(Handle h, bool resumeIt) {
    if (!steppedRoutineStopped_ && resumeIt) {
        resume(h);
        return;
    }
    steppedRoutineStopped_ = false;
    auto& p = h.promise();
    p.wait = WaitKind::none;
    p.steps = nullptr;
    finish(h);
}

void Scheduler::failSteps(Handle h) {
    auto& p = h.promise();
    p.error = std::current_exception();
    endSteps(h, false);
}

template <class Due>
void Scheduler::walk(WaitList& list, Walk mode, Due isDue) {
    const Pos end = list.tail();
    Pos write = list.head();
    Pos read = list.head();
    for (; read < (mode == Walk::all ? list.tail() : end); ++read) {
        // An entry that is read is not cleared: its position leaves the list when the walk
        // ends, and until then the copy is never looked at again (stops find a routine through
        // slots_, which already names where it waits now).
        const Waiting w = list.at(read);
        Handle h = w.handle;
        if (!h) continue;
        if (held_) {
            place(list, write++, w);
            continue;
        }
        bool ready = false;
        try {
            ready = isDue(w);
        } catch (...) {
            // A predicate that throws (or is missing) ends its routine like a failing step.
            h.promise().wait = WaitKind::none;
            h.promise().error = std::current_exception();
            finish(h);
            continue;
        }
        if (!ready) {
            place(list, write++, w);
            continue;
        }
        resume(h);
    }
    // The kept waits move up to sit right before the waits begun during the walk.
    // A kept wait stopped later in the walk has left a hole, which moves along but names no one.
    list.closeGap(write, read, [this](const Waiting& w, Pos at) {
        if (w.handle) slots_[w.id] = at;
    });
}

// The next-frame waits: every wait that began before this frame is due. Those that began in
// this frame (before this walk) sit at the end of the list and are kept. Each due routine is
// stepped (per-frame steps) or resumed, each due run steps its members, and a wait that begins
// again is written back in place (see pushNextFrame), so a frame in which nothing starts or
// ends moves no entry.
void Scheduler::walkNextFrame() {
    WaitList& list = frameList_;
    const Pos end = list.tail();
    Pos keptFrom = end;
    while (keptFrom > list.head()) {
        const Waiting& e = list.at(keptFrom - 1);
        if (!e.hole() && e.beganFrame < now_.frame) break;
        --keptFrom;
    }
    NextFrameWalk& walk = nextFrameWalk_;
    walk = {true, true, list.head(), {}};
    for (Pos read = list.head(); read < keptFrom; ++read) {
        if (held_) {
            // The waits not reached yet are kept like those begun in this frame, ahead of them.
            keptFrom = read;
            break;
        }
        // Fields are read one by one, as the steps path needs only a few, and never after a
        // step or resume (either may grow the ring under the reference). A read entry is not
        // cleared: stops find a routine through slots_, which already names where it waits.
        const Waiting& entry = list.at(read);
        Handle h = entry.handle;
        if (!h) {
            if (StepRun* run = entry.run()) stepRun(*run, read, entry.beganFrame);
            continue;
        }
        walk.resuming = h;
        if (FrameSteps* steps = entry.steps()) {
            const std::uint64_t id = entry.id;
            const std::uint64_t began = entry.beganFrame;
            // The routine counts as busy while its step runs, so a stop from inside the step
            // (a listener destroying the owner, say) only marks it; it ends right after.
            bool done = false;
            stepping_ = steps;
            try {
                done = steps->step(now_);
            } catch (...) {
                stepping_ = nullptr;
                failSteps(h);
                continue;
            }
            stepping_ = nullptr;
            if (done || steppedRoutineStopped_) {
                endSteps(h, done);
                continue;
            }
            // It waits again, which closes the open run (see pushNextFrame).
            openRun_ = nullptr;
            if (walk.inPlace) {
                // In place, the entry needs no change unless holes were closed.
                if (walk.write != read) place(list, walk.write, {h, steps, began, id});
                ++walk.write;
            } else {
                slots_[id] = list.push({h, steps, now_.frame, id});
            }
            continue;
        }
        resume(h);
    }
    const Pos write = walk.write;
    walk = {};
    settleNextFrameWalk(write, keptFrom, end);
}

// One run's turn in the walk: its members step in order, and a member whose step ended its
// routine (or threw) has that routine ended there, before the next member steps. The run
// then waits again in its place, unless no member is left, in which case it goes back to the
// pool. Nothing joins it meanwhile: it was opened before this frame.
void Scheduler::stepRun(StepRun& run, Pos read, std::uint64_t began) {
    NextFrameWalk& walk = nextFrameWalk_;
    walk.resuming = {};
    std::exception_ptr error;
    for (std::uint32_t i = run.stepFrom(0, now_, error); i < run.size(); i = run.stepFrom(i + 1, now_, error))
        endRunMember(run, i, std::exchange(error, nullptr));
    if (run.empty()) {
        delete &run;
        return;
    }
    openRun_ = nullptr;
    if (walk.inPlace) {
        if (walk.write != read) frameList_.at(walk.write) = {{}, &run, began, 0};
        ++walk.write;
    } else {
        frameList_.push({{}, &run, now_.frame, 0});
    }
}

// Member i's step ended its routine, or threw; a member stopped during that step has left
// already and its error, if any, goes with it.
void Scheduler::endRunMember(StepRun& run, std::uint32_t i, std::exception_ptr error) {
    Routine::promise_type* p = run.routineAt(i);
    if (!p) return;
    run.leave(i);
    p->wait = WaitKind::none;
    p->run = nullptr;
    p->error = std::move(error);
    finish(Handle::from_promise(*p));
}

// After the walk the list holds, front to back: the waits written in place (head..write), read
// positions, the kept waits of this frame (keptFrom..end) and the waits added behind the list
// during the walk (end..tail). FIFO order is kept waits, in-place waits, added waits: the kept
// ones move before the head, then the read positions are taken out. Both cost the number of
// kept waits or of the shorter side, never a pass over the list.
void Scheduler::settleNextFrameWalk(Pos write, Pos keptFrom, Pos end) {
    WaitList& list = frameList_;
    for (Pos i = end; i-- > keptFrom;) {
        const Waiting w = list.at(i);
        if (w.hole()) continue;
        const Pos at = list.prepend(w);
        if (w.handle) slots_[w.id] = at;
    }
    list.removeRun(write, end, [this](const Waiting& w, Pos at) {
        if (w.handle) slots_[w.id] = at;
    });
}

void Scheduler::runFixedStep() {
    ++fixedSteps_;
    walk(fixedList_, Walk::snapshot, [](const Waiting&) { return true; });
}

void Scheduler::runFrameWaits() {
    // Waits begun in a walk cannot end in the same frame, so each walk stops at its snapshot.
    // Timed waits that end in this frame resume first, then the next-frame waits, in FIFO order.
    walk(timedList_, Walk::snapshot, [this](const Waiting& w) { return due(w); });
    walkNextFrame();
    // A routine that finished in this phase (or earlier in the frame) releases its waiters in
    // the same phase, including waiters that began waiting during it.
    walk(joinList_, Walk::all, [this](const Waiting& w) { return due(w); });
}

void Scheduler::runEndOfFrame() {
    walk(endList_, Walk::snapshot, [](const Waiting&) { return true; });
}

}  // namespace engine
