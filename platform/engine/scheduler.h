// The routine scheduler: owns every started routine and resumes it at the frame point its wait
// names. The frame loop calls the phase functions in frame order; nothing else resumes a
// routine except the starting call.
//
// Lists are walked by position, so routines started, stopped or re-queued during a walk are
// safe: a wait begun during a walk never ends in the same walk (each walk stops at the end the
// list had when it began, and the next-frame and timed lists keep the waits begun in the frame
// of the walk). Stopped entries are cleared in place and skipped; the scheduler knows each
// routine's position, so a stop costs O(1). A walk costs the entries it reads plus the entries
// it keeps waiting or moves, never a pass over the whole list (see wait_queue.h); the
// next-frame walk writes waits that begin again back in place, so a frame of routines that only
// step (the usual frame of a scene full of motions) moves no entry at all. Steady state
// allocates nothing: the lists keep their capacity.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/routine.h"
#include "platform/engine/wait_queue.h"

namespace engine {

class Log;

class Scheduler {
public:
    explicit Scheduler(const Log& log);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `routine` at once up to its first wait and hands it to `owner`. The caller checks
    // that the owner may run routines.
    RoutineHandle start(Component& owner, Routine routine);
    // Ends every routine that `owner` runs, where it stands.
    void stopAll(Component& owner);
    // Ends one routine where it stands; a finished or foreign handle is ignored.
    void stop(const RoutineHandle& handle);

    void beginFrame(FrameTime now) {
        now_ = now;
        held_ = false;
    }
    // Resumes nothing more until the next frame begins (the app has quit): the walk in progress
    // keeps every wait it has not reached yet, in its order, and later walks keep them all.
    void holdUntilNextFrame() { held_ = true; }
    [[nodiscard]] const FrameTime& now() const { return now_; }

    void runFixedStep();    // resumes the fixed-step waiters of one fixed-rate step
    void runFrameWaits();   // next frame, seconds and predicates, then waits for other routines
    void runEndOfFrame();   // end-of-frame waiters

    [[nodiscard]] std::size_t liveCount() const { return live_; }
    // How many routines `owner` runs now: a walk of that owner's own list, for checks outside
    // the frame loop (every live routine belongs to a component that is still there).
    [[nodiscard]] std::size_t countOwnedBy(const Component& owner) const;

    // Called by the awaiters.
    void enqueue(Routine::Handle h, WaitKind kind, double seconds);
    void enqueueUntil(Routine::Handle h, const Predicate* predicate);
    void enqueueRoutine(Routine::Handle h, const RoutineStatus* other);
    void enqueueSteps(Routine::Handle h, FrameSteps* steps);

private:
    using Handle = Routine::Handle;
    enum class Walk { all, snapshot };
    // An entry of a wait list; `steps` is set for a stepEachFrame wait, whose walk reads the
    // steps object only and leaves the routine's frame alone until it resumes.
    struct Waiting {
        Handle handle;
        FrameSteps* steps = nullptr;
        std::uint64_t beganFrame = 0;  // the frame in which the wait began
        std::uint64_t id = 0;          // the routine's number: its position is slots_[id]
    };
    // Four words and no padding, so copies move whole 16-byte halves (no partial overlaps that
    // stall store forwarding on the walk's hot path).
    static_assert(sizeof(Waiting) == 32);
    using WaitList = WaitQueue<Waiting>;
    using Pos = WaitList::Pos;

    void resume(Handle h);
    void finish(Handle h);
    void destroyStopped(Handle h);
    void unlink(Handle h);
    void clearSlot(Handle h);
    void place(WaitList& list, Pos at, const Waiting& w);
    void push(WaitList& list, const Waiting& w);
    Waiting waiting(Handle h, FrameSteps* steps = nullptr) const;
    bool busy(const Routine::promise_type& p) const;
    bool due(const Waiting& w);
    void endSteps(Handle h, bool resumeIt);
    void failSteps(Handle h);
    void pushNextFrame(Handle h, FrameSteps* steps);
    void walkNextFrame();
    void settleNextFrameWalk(Pos write, Pos keptFrom, Pos end);
    void logFailure(const Component* owner, const char* what);
    WaitList& listFor(WaitKind kind);
    template <class Due>
    void walk(WaitList& list, Walk mode, Due isDue);

    const Log& log_;
    FrameTime now_;
    bool held_ = false;
    std::uint64_t fixedSteps_ = 0;
    std::size_t live_ = 0;
    // Where each running routine waits, by its number: an index into the list its wait kind
    // names. A dense array, so keeping it up to date costs the walk little; stopping a routine
    // finds its entry in O(1).
    std::vector<Pos> slots_;
    std::vector<std::uint32_t> freeIds_;
    // The steps object being stepped right now, and whether its routine was stopped meanwhile.
    // Kept here rather than in the object, so stepping writes nothing but what the step writes.
    const FrameSteps* stepping_ = nullptr;
    bool steppedRoutineStopped_ = false;
    // The walk of the next-frame waits writes the waits that begin again during it back in
    // place, at `write`, as long as nothing else has been added behind the list meanwhile; that
    // keeps FIFO order and costs no move (see walkNextFrame).
    struct NextFrameWalk {
        bool active = false;
        bool inPlace = false;
        Pos write = 0;
        Handle resuming;  // the routine the walk is resuming right now
    };
    NextFrameWalk nextFrameWalk_;
    WaitList frameList_;  // next frame and per-frame steps
    WaitList timedList_;  // seconds and predicates
    WaitList joinList_;   // waits for another routine to finish
    WaitList endList_;
    WaitList fixedList_;
};

}  // namespace engine
