// Runs of steps: the per-frame steps of many routines of one kind, kept side by side in one
// block and stepped by one call, so that a frame of thousands of motions costs about what a
// plain loop over their values costs.
//
// `co_await stepInRun<R>(key, member)` hands a routine's per-frame work (a small value, the
// member) over to a run of type R for good. From the next frame on, in the routine phase, the
// run steps the member once per frame in the routine's own place among the next-frame waits,
// exactly where `stepEachFrame` would step it. In the first frame in which the member's step
// says it is done, the routine ends right there, without resuming: its locals are destroyed and
// routines waiting for it are released. A step that throws ends the routine the same way, and
// the scheduler logs the error like any failing step. Nothing after the co_await runs, so a
// member does its last work (a motion's exact set to its target) in its last step. Stopping
// the routine (also from inside a step) takes its member out of the run at once; it is not
// stepped again.
//
// Joining. A routine joins the run that holds the last next-frame wait begun, if that run is
// of the same kind (type R and key) and was opened in this frame and has room; otherwise it
// opens a new run, which takes its place among the next-frame waits behind every wait begun
// before it. So the members of a run stand in the order in which they began, no other wait
// began between two of them, and stepping a run member by member is, step for step, stepping
// each routine in its own place: the order rule holds across runs, other kinds of steps and
// plain waits. Neither a member's step nor the destructors of its routine's locals (which run
// when it ends, inside the run's turn) may run outside code such as listeners or a caller's
// functions: a routine that such code started would not stand where it began. A stop from there
// is safe all the same.
//
// Storage. A run is one block of the routine pool with room for a fixed number of members;
// joining one allocates nothing, and opening one takes a block from the pool. Members must be
// trivially destructible: a member that leaves (its routine ended or was stopped) stays in place,
// untouched, until the run is given back to the pool at the first walk that finds it empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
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
    // index of the first one whose step said it is done or threw (`error` then holds what it
    // threw); size() when none did. A frame's pass over a run begins with first = 0 and goes on
    // after each returned index; it stops at the size the run had when it began.
    virtual std::uint32_t stepFrom(std::uint32_t first, const FrameTime& now, std::exception_ptr& error) = 0;
    // The routine of member `i`, or null once it has left.
    [[nodiscard]] virtual Routine::promise_type* routineAt(std::uint32_t i) const = 0;
    // Takes member `i` out; it is not stepped again.
    virtual void leave(std::uint32_t i) = 0;

    [[nodiscard]] std::uint32_t size() const { return size_; }
    [[nodiscard]] bool empty() const { return count_ == 0; }
    [[nodiscard]] bool joinable(const void* kind) const { return kind == kind_ && size_ < capacity_; }

    static void* operator new(std::size_t size) { return routine_pool::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { routine_pool::release(block, size); }

protected:
    StepRun(const void* kind, std::uint32_t capacity) : kind_(kind), capacity_(capacity) {}

    const void* kind_;
    std::uint32_t capacity_;
    std::uint32_t size_ = 0;   // members added, those that left included
    std::uint32_t count_ = 0;  // members still in
};

// The bookkeeping of a run whose members are Member values: the members side by side, the
// routine of each (touched only when one leaves) and a bit per member that is still in. A run
// type derives from it and steps the members in stepFrom.
template <class Member, std::uint32_t Capacity>
class StepRunOf : public StepRun {
    static_assert(std::is_trivially_destructible_v<Member>,
                  "run members must be trivially destructible: a member that leaves stays in place untouched");

public:
    static constexpr std::uint32_t capacity = Capacity;

    // Adds `m` as the last member, for routine `p`; returns its index.
    std::uint32_t add(Routine::promise_type& p, Member&& m) {
        new (storage_ + size_ * sizeof(Member)) Member(std::move(m));
        routines_[size_] = &p;
        in_[size_ / 64] |= std::uint64_t{1} << (size_ % 64);
        ++count_;
        return size_++;
    }

    [[nodiscard]] Routine::promise_type* routineAt(std::uint32_t i) const final { return routines_[i]; }

    void leave(std::uint32_t i) final {
        if (!routines_[i]) return;
        routines_[i] = nullptr;
        in_[i / 64] &= ~(std::uint64_t{1} << (i % 64));
        --count_;
    }

protected:
    explicit StepRunOf(const void* kind) : StepRun(kind, Capacity) {}

    [[nodiscard]] bool in(std::uint32_t i) const { return in_[i / 64] >> (i % 64) & 1; }
    // True while no member has left.
    [[nodiscard]] bool allIn() const { return count_ == size_; }
    [[nodiscard]] const std::uint64_t* inBits() const { return in_; }
    // Member i lives in storage_ from the moment add() constructs it; none is ever destroyed.
    [[nodiscard]] Member& member(std::uint32_t i) {
        return *std::launder(reinterpret_cast<Member*>(storage_ + i * sizeof(Member)));
    }

private:
    alignas(Member) std::byte storage_[Capacity * sizeof(Member)];
    Routine::promise_type* routines_[Capacity] = {};  // null once it has left
    std::uint64_t in_[(Capacity + 63) / 64] = {};
};

// How many members of `memberBytes` fit a run's block, next to `extraBytes` per member of the
// run type's own and `headerBytes` of fixed fields.
constexpr std::uint32_t runCapacity(std::size_t memberBytes, std::size_t extraBytes, std::size_t headerBytes) {
    const std::size_t perMember = memberBytes + sizeof(void*) + extraBytes;
    // The bits of `in_` and the alignment of the members take at most this much.
    const std::size_t slack = 64 + (StepRun::blockBytes / perMember + 63) / 64 * 8;
    return static_cast<std::uint32_t>((StepRun::blockBytes - sizeof(StepRun) - headerBytes - slack) / perMember);
}

// R derives from StepRunOf, is built from a Key, takes members with add(promise, Member&&) and
// names its kind with the static R::kind(key): a routine joins only a run of its own kind.
template <class R, class Key, class Member>
struct RunAwaiter {
    Key key;
    Member& member;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        static_assert(sizeof(R) <= StepRun::blockBytes, "a run must fit its block");
        Scheduler& scheduler = *h.promise().scheduler;
        R* run = static_cast<R*>(scheduler.runToJoin(R::kind(key)));
        if (!run) {
            // A run that cannot take its place in the list (out of memory) goes back at once.
            std::unique_ptr<R> opened(new R(key));
            scheduler.openRun(h, *opened);
            run = opened.release();
        }
        scheduler.joinRun(h, *run, run->add(h.promise(), std::move(member)));
    }
    void await_resume() const noexcept {}  // never reached: the routine ends in the run
};

template <class R, class Key, class Member>
[[nodiscard]] RunAwaiter<R, Key, Member> stepInRun(Key key, Member& member) {
    return {key, member};
}

}  // namespace engine
