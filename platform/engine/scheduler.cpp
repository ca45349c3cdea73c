#include "platform/engine/scheduler.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/log.h"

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

Scheduler::Scheduler(const Log& log) : log_(log) {
    frameList_.reserve(256);
    joinList_.reserve(64);
    endList_.reserve(256);
    fixedList_.reserve(64);
}

Scheduler::~Scheduler() {
    for (auto* list : {&frameList_, &joinList_, &endList_, &fixedList_})
        for (Handle h : *list)
            if (h) {
                h.promise().status->finished = true;
                h.destroy();
            }
}

RoutineHandle Scheduler::start(Component& owner, Routine routine) {
    Handle h = routine.release();
    if (!h) return {};
    auto& p = h.promise();
    p.scheduler = this;
    p.clock = &now_;
    p.owner = &owner;
    p.status = std::make_shared<RoutineStatus>();
    p.status->promise = &p;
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
    p.status->finished = true;
    p.status->promise = nullptr;
    --live_;
    h.destroy();
}

void Scheduler::logFailure(const Component* owner, const char* what) {
    log_.write("Error in a timed routine of " + (owner ? owner->describe() : std::string("nothing")) + ": " + what);
}

void Scheduler::resume(Handle h) {
    auto& p = h.promise();
    p.wait = WaitKind::none;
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
    auto& list = listFor(p.wait);
    if (p.slot < list.size() && list[p.slot] == h) list[p.slot] = {};
}

void Scheduler::push(std::vector<Handle>& list, Handle h) {
    h.promise().slot = list.size();
    list.push_back(h);
}

std::vector<Routine::Handle>& Scheduler::listFor(WaitKind kind) {
    switch (kind) {
        case WaitKind::endOfFrame: return endList_;
        case WaitKind::fixedStep: return fixedList_;
        case WaitKind::routine: return joinList_;
        default: return frameList_;
    }
}

void Scheduler::enqueue(Handle h, WaitKind kind, double seconds) {
    auto& p = h.promise();
    p.wait = kind;
    p.beganFrame = now_.frame;
    p.resumeAt = now_.time + std::max(0.0, seconds);
    push(listFor(kind), h);
}

void Scheduler::enqueueUntil(Handle h, const Predicate* predicate) {
    auto& p = h.promise();
    p.wait = WaitKind::until;
    p.beganFrame = now_.frame;
    p.predicate = predicate;
    push(frameList_, h);
}

void Scheduler::enqueueRoutine(Handle h, const RoutineStatus* other) {
    auto& p = h.promise();
    p.wait = WaitKind::routine;
    p.beganFrame = now_.frame;
    p.awaited = other;
    push(joinList_, h);
}

void Scheduler::stopAll(Component& owner) {
    // Stopping one routine can never start another, so the list only shrinks here, except for
    // a running routine, which is marked and ends when it next waits.
    auto* p = owner.routines_;
    while (p) {
        auto* next = p->nextOfOwner;
        Handle h = Handle::from_promise(*p);
        if (p->running) {
            p->stopRequested = true;
        } else {
            destroyStopped(h);
        }
        p = next;
    }
}

void Scheduler::stop(const RoutineHandle& handle) {
    if (handle.finished() || !handle.status()->promise) return;
    destroyStopped(Handle::from_promise(*static_cast<Routine::promise_type*>(handle.status()->promise)));
}

void Scheduler::destroyStopped(Handle h) {
    auto& p = h.promise();
    if (p.running) {
        p.stopRequested = true;
        return;
    }
    if (p.wait != WaitKind::none) clearSlot(h);
    p.stopRequested = true;
    finish(h);
}

bool Scheduler::due(Handle h) {
    auto& p = h.promise();
    switch (p.wait) {
        case WaitKind::nextFrame: return now_.frame > p.beganFrame;
        case WaitKind::seconds: return now_.frame > p.beganFrame && now_.time + secondsSlack >= p.resumeAt;
        case WaitKind::routine: return p.awaited == nullptr || p.awaited->finished;
        case WaitKind::until:
            if (now_.frame <= p.beganFrame) return false;
            return (*p.predicate)();
        default: return true;
    }
}

template <class Due>
void Scheduler::walk(std::vector<Handle>& list, Walk mode, Due isDue) {
    const std::size_t snapshot = list.size();
    std::size_t write = 0;
    for (std::size_t read = 0; read < (mode == Walk::all ? list.size() : snapshot); ++read) {
        Handle h = list[read];
        if (!h) continue;
        bool ready = false;
        try {
            ready = isDue(h);
        } catch (...) {
            // A predicate that throws (or is missing) ends its routine like a failing step.
            list[read] = {};
            h.promise().wait = WaitKind::none;
            h.promise().error = std::current_exception();
            finish(h);
            continue;
        }
        list[read] = {};
        if (!ready) {
            h.promise().slot = write;
            list[write++] = h;
            continue;
        }
        resume(h);
    }
    // Waits begun during the walk (beyond the snapshot) move down behind the kept ones.
    for (std::size_t read = (mode == Walk::all ? list.size() : snapshot); read < list.size(); ++read)
        if (Handle h = list[read]) {
            h.promise().slot = write;
            list[write++] = h;
        }
    list.resize(write);
}

void Scheduler::runFixedStep() {
    ++fixedSteps_;
    walk(fixedList_, Walk::snapshot, [](Handle) { return true; });
}

void Scheduler::runFrameWaits() {
    // Waits begun in this walk cannot end in this frame, so the walk stops at its snapshot.
    walk(frameList_, Walk::snapshot, [this](Handle h) { return due(h); });
    // A routine that finished in this phase (or earlier in the frame) releases its waiters in
    // the same phase, including waiters that began waiting during it.
    walk(joinList_, Walk::all, [this](Handle h) { return due(h); });
}

void Scheduler::runEndOfFrame() {
    walk(endList_, Walk::snapshot, [](Handle) { return true; });
}

}  // namespace engine
