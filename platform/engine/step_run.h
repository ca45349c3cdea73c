// Runs of steps: the per-frame steps of many routines of one kind, kept side by side in one
// block and stepped by one call, so that a frame of thousands of motions costs about what a
// plain loop over their values costs.
//
// `co_await stepInRun(steps)` hands a routine's steps (a small value type with
// `bool step(const FrameTime& now)`) over to a run for good. From the next frame on, in the
// routine phase, steps.step(now) runs once per frame in the routine's own place among the
// next-frame waits, exactly where `stepEachFrame` would run it. In the first frame in which it
// returns true the routine ends right there, without resuming: its locals are destroyed and
// routines waiting for it are released. A step that throws ends the routine the same way, and
// the scheduler logs the error like any failing step. Nothing after the co_await runs, so the
// steps do their last work (a motion's exact set to its target) in the step that returns true.
// Stopping the routine (also from inside its own step) takes its steps out of the run at once;
// they are not stepped again.
//
// Joining. A routine joins the run that holds the last next-frame wait begun, if that run is
// of the same kind of steps, was opened in this frame and has room; otherwise it opens a new
// run, which takes its place in the next-frame waits behind every wait begun before it. So the
// members of a run stand in the order in which they began, no other wait began between two of
// them, and stepping a run member by member is, step for step, stepping each routine in its own
// place: the order rule holds across runs, other kinds of steps and plain waits.
//
// Storage. A run is one block of the routine pool with room for a fixed number of members;
// joining one allocates nothing, and opening one takes a block from the pool. Steps in a run
// must be trivially destructible: a member that leaves (its routine ended or was stopped) stays
// in place, untouched, until the run is given back to the pool at the first walk that finds it
// empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/engine/routine.h"
#include "platform/engine/scheduler.h"

namespace engine {

class StepRun {
public:
    // The size of every run's block.
    static constexpr std::size_t blockBytes = 4096;

    virtual ~StepRun() = default;
    StepRun(const StepRun&) = delete;
    StepRun& operator=(const StepRun&) = delete;

    // Steps the members from `first` on, in order, skipping those that left, and returns the
    // index of the first one whose step returned true or threw (`error` then holds what it
    // threw); size() when none did. Stops at the size the run had when it began.
    virtual std::uint32_t stepFrom(std::uint32_t first, const FrameTime& now, std::exception_ptr& error) = 0;
    // The routine of member `i`, or null once it has left.
    [[nodiscard]] virtual Routine::promise_type* routineAt(std::uint32_t i) const = 0;
    // Takes member `i` out; it is not stepped again.
    virtual void leave(std::uint32_t i) = 0;

    [[nodiscard]] std::uint32_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return members_ == 0; }
    [[nodiscard]] bool joinable(const void* kind) const { return kind == kind_ && size_ < capacity_; }

    static void* operator new(std::size_t size) { return routine_pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { routine_pool::release(block, size); }

protected:
    StepRun(const void* kind, std::uint32_t capacity) : kind_(kind), capacity_(capacity) {}

    const void* kind_;
    std::uint32_t capacity_;
    std::uint32_t size_ = 0;     // members added, those that left included
    std::uint32_t members_ = 0;  // members still in
};

// A run of steps of type S.
template <class S>
class StepRunOf final : public StepRun {
    static_assert(std::is_trivially_destructible_v<S>,
                  "steps in a run must be trivially destructible: a member that leaves stays in place untouched");


public:
    // Steps side by side, then the routines they belong to (touched only when one leaves), then a
    // bit per member that is still in.
    static constexpr std::uint32_t capacity = static_cast<std::uint32_t>(
        (blockBytes - sizeof(StepRun) - alignof(S) - 8) / (sizeof(S) + sizeof(void*) + 1.0 / 8));
    static_assert(capacity > 0, "steps too large for a run");

    StepRunOf() : StepRun(kind(), capacity) { static_assert(sizeof(StepRunOf) <= blockBytes); }

    // The identity of this kind of run.
    [[nodiscard]] static const void* kind() { return &kindTag; }

    // Adds `steps` as the last member, for routine `p`; returns its index.
    std::uint32_t add(Routine::promise_type& p, S&& steps) {
        new (storage_ + size_ * sizeof(S)) S(std::move(steps));
        routines_[size_] = &p;
        live_[size_ / 64] |= std::uint64_t{1} << (size_ % 64);
        ++members_;
        return size_++;
    }

    std::uint32_t stepFrom(std::uint32_t i, const FrameTime& now, std::exception_ptr& error) override {
        const std::uint32_t end = size_;
        try {
            for (; i < end; ++i)
                if ((live_[i / 64] >> (i % 64) & 1) && steps(i).step(now)) return i;
        } catch (...) {
            error = std::current_exception();
        }
        return i;
    }

    [[nodiscard]] Routine::promise_type* routineAt(std::uint32_t i) const override { return routines_[i]; }

    void leave(std::uint32_t i) override {
        if (!routines_[i]) return;
        routines_[i] = nullptr;
        live_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
        --members_;
    }

private:
    static constexpr char kindTag = 0;

    // Member i's steps live in storage_ from the moment add() constructs them; none is ever
    // destroyed.
    [[nodiscard]] S& steps(std::uint32_t i) { return *std::launder(reinterpret_cast<S*>(storage_ + i * sizeof(S))); }

    alignas(S) std::byte storage_[capacity * sizeof(S)];
    Routine::promise_type* routines_[capacity] = {};  // null once it has left
    std::uint64_t live_[(capacity + 63) / 64] = {};
};

template <class S>
struct RunAwaiter {
    S& steps;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        Scheduler& scheduler = *h.promise().scheduler;
        StepRun* open = scheduler.openRun(StepRunOf<S>::kind());
        auto* run = open ? static_cast<StepRunOf<S>*>(open) : new StepRunOf<S>;
        const std::uint32_t index = run->add(h.promise(), std::move(steps));
        scheduler.joinRun(h, *run, index, open == nullptr);
    }
    void await_resume() const noexcept {}  // never reached: the routine ends in the run
};

template <class S>
[[nodiscard]] RunAwaiter<S> stepInRun(S& steps) {
    return {steps};
}

}  // namespace engine
