// The routine scheduler: owns every started routine and resumes it at the frame point its wait
// names. The frame loop calls the phase functions in frame order; nothing else resumes a
// routine except the starting call.
//
// Lists are walked by index, so routines started, stopped or re-queued during a walk are safe:
// a wait begun during a walk never ends in the same walk (the frame list checks the frame in
// which the wait began; the end-of-frame and fixed-step lists stop at the size taken when the
// walk began). Stopped entries are cleared in place and dropped when the list is compacted
// at the end of the walk; each routine knows its slot, so a stop costs O(1). Steady state
// allocates nothing: the lists keep their capacity.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/routine.h"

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

    void beginFrame(FrameTime now) { now_ = now; }
    [[nodiscard]] const FrameTime& now() const { return now_; }

    void runFixedStep();    // resumes the fixed-step waiters of one fixed-rate step
    void runFrameWaits();   // next frame, seconds and predicates, then waits for other routines
    void runEndOfFrame();   // end-of-frame waiters

    [[nodiscard]] std::size_t liveCount() const { return live_; }

    // Called by the awaiters.
    void enqueue(Routine::Handle h, WaitKind kind, double seconds);
    void enqueueUntil(Routine::Handle h, const Predicate* predicate);
    void enqueueRoutine(Routine::Handle h, const RoutineStatus* other);

private:
    using Handle = Routine::Handle;
    enum class Walk { all, snapshot };

    void resume(Handle h);
    void finish(Handle h);
    void destroyStopped(Handle h);
    void unlink(Handle h);
    void clearSlot(Handle h);
    static void push(std::vector<Handle>& list, Handle h);
    bool due(Handle h);
    void logFailure(const Component* owner, const char* what);
    std::vector<Handle>& listFor(WaitKind kind);
    template <class Due>
    void walk(std::vector<Handle>& list, Walk mode, Due isDue);

    const Log& log_;
    FrameTime now_;
    std::uint64_t fixedSteps_ = 0;
    std::size_t live_ = 0;
    std::vector<Handle> frameList_;  // next frame, seconds, predicates
    std::vector<Handle> joinList_;   // waits for another routine to finish
    std::vector<Handle> endList_;
    std::vector<Handle> fixedList_;
};

}  // namespace engine
