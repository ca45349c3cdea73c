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
// step (the usual frame of a scene full of motions) moves no entry at all. A run of steps
// (step_run.h) is one entry of the next-frame list for all of its members, so a frame steps a
// scene's motions a run at a time. Steady state allocates nothing: the lists keep their
// capacity, and runs, frames and routine statuses come from the routine pool.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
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
        openRun_ = nullptr;  // runs take members only in the frame they were opened in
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
    // Called by the run awaiter (step_run.h). runToJoin: the run that routine work of `kind`
    // joins now, or null when it is to open a new one. openRun: gives the new `run` of routine
    // h its place in the next-frame waits. joinRun: records that member `index` of `run` is h's.
    [[nodiscard]] StepRun* runToJoin(const void* kind) const;
    void openRun(Routine::Handle h, StepRun& run);
    void joinRun(Routine::Handle h, StepRun& run, std::uint32_t index);

private:
    using Handle = Routine::Handle;
    enum class Walk { all, snapshot };
    // An entry of a wait list: a routine's wait, a run's wait for all of its members, or a hole
    // (a stopped wait, skipped by walks). For a stepEachFrame wait `work` is the routine's steps
    // object: the walk reads that only and leaves the routine's frame alone until it resumes.
    struct Waiting {
        Handle handle;                 // null for a run and for a hole
        void* work = nullptr;          // the FrameSteps of a stepEachFrame wait, or the StepRun
        std::uint64_t beganFrame = 0;  // the frame in which the wait began
        std::uint64_t id = 0;          // the routine's number: its position is slots_[id]

        [[nodiscard]] FrameSteps* steps() const { return handle ? static_cast<FrameSteps*>(work) : nullptr; }
        [[nodiscard]] StepRun* run() const { return handle ? nullptr : static_cast<StepRun*>(work); }
        [[nodiscard]] bool hole() const { return !handle && !work; }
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
    void pushNextFrame(Handle h, const Waiting& w);
    void walkNextFrame();
    void stepRun(StepRun& run, Pos read, std::uint64_t began);
    void endRunMember(StepRun& run, std::uint32_t i, std::exception_ptr error);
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
    // The run that holds the last next-frame wait begun, while it may take more members: opened
    // in this frame, and no other next-frame wait has begun since (see step_run.h).
    StepRun* openRun_ = nullptr;
    WaitList frameList_;  // next frame and per-frame steps
    WaitList timedList_;  // seconds and predicates
    WaitList joinList_;   // waits for another routine to finish
    WaitList endList_;
    WaitList fixedList_;
};

}  // namespace engine
