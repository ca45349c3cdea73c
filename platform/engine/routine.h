// Timed routines: C++20 coroutines that run step by step across frames on behalf of the
// component that started them.
//
// A Routine is a lazy coroutine object: nothing runs until a component starts it, and then it
// runs at once, inside the starting call, up to its first wait. From then on the component
// owns it and the frame loop resumes it when its wait has ended:
//
//   co_await nextFrame();          // the next frame's routine phase
//   co_await waitSeconds(s);       // the first frame whose clock has advanced by s (s <= 0:
//                                  // still the next frame)
//   co_await endOfFrame();         // this frame's end-of-frame phase, after drawing (a wait
//                                  // begun during that phase: the next frame's)
//   co_await nextFixedStep();      // the next fixed-rate step (0.02 s of frame time)
//   co_await waitUntil(pred);      // pred is called at once; if false, once per frame in the
//                                  // routine phase until it first returns true
//   co_await waitFor(handle);      // until another routine has finished (or was stopped)
//   co_await otherRoutine;         // start it on the same component and wait for it to finish
//   FrameTime t = co_await frameTime();  // this frame's delta and clock, without waiting
//   co_await stepEachFrame(steps); // steps.step(now) once per frame until it returns true
//   co_await stepInRun<R>(key, m); // hands per-frame work over for good, to be stepped in a
//                                  // run with others of its kind; the routine ends there when
//                                  // it is done (see step_run.h)
//
// Every wait resumes with the FrameTime of the frame in which it resumed: the clock is sampled
// once per frame and handed in, never read from a global in the middle of a step.
//
// Order rule: routines waiting for the same point of a frame (the next frame, the end of the
// frame, the next fixed-rate step) resume in the order in which they began that wait (first in,
// first out); per-frame steps count as next-frame waits. Routines started one after another
// therefore step in that order in every later frame, and of two writers of one value the one
// started last writes last. Waits for seconds or for a predicate that end in a frame resume
// before that frame's next-frame waits, first in, first out among themselves.
//
// Stopping: a stopped routine ends where it stands. Its locals are destroyed and nothing else
// of it runs. A routine that stops itself (directly, or by disabling or destroying its own
// component) ends when it next waits. An exception thrown out of a step ends that routine; the
// scheduler writes one line to the log and every other routine goes on.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
class Scheduler;

struct FrameTime {
    float delta = 0.0f;       // seconds since the previous frame, as the frame loop scaled it
    double time = 0.0;        // clock time at the start of this frame
    std::uint64_t frame = 0;  // frame number; 0 before the first frame
};

using Predicate = std::function<bool()>;

enum class WaitKind : std::uint8_t { none, nextFrame, seconds, until, routine, endOfFrame, fixedStep, steps, run };

class StepRun;

// Per-frame work that the frame loop does on behalf of a suspended routine, so that a routine
// whose every frame is the same small step is not resumed for it. `co_await stepEachFrame(s)`
// behaves exactly like
//
//   while (!s.step(now)) now = co_await nextFrame();
//
// begun with a nextFrame wait: from the next frame on, s.step(now) runs in the routine phase,
// in the routine's own place in the order of next-frame waits, and the routine resumes there
// in the first frame in which it returns true. A step that throws ends the routine like a
// failing step; stopping the routine (also from inside a step) ends it where it stands.
// Nothing is allocated per frame. Steps objects made with `new` come from a pool of adjacent
// blocks (like routine frames), so the frame loop's walk over thousands of them streams
// through memory instead of jumping between routine frames.
class FrameSteps {
public:
    // One frame's work; true when the routine is to resume now instead of stepping again.
    virtual bool step(const FrameTime& now) = 0;

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

protected:
    FrameSteps() = default;
    FrameSteps(const FrameSteps&) = default;
    FrameSteps& operator=(const FrameSteps&) = default;
    ~FrameSteps() = default;
};

// The pool behind routine frames, steps objects, runs and routine statuses (routine_frames.cpp):
// blocks of a few size classes, reused through free lists, so that starting a routine takes no
// heap allocation once the pool has grown to the load.
namespace routine_pool {
[[nodiscard]] void* allocate(std::size_t size);
void release(void* block, std::size_t size) noexcept;

// For std::allocate_shared.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) noexcept {}
    [[nodiscard]] T* allocate(std::size_t n) { return static_cast<T*>(routine_pool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { routine_pool::release(p, n * sizeof(T)); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
};
}  // namespace routine_pool

// Shared by a started routine and every handle to it; outlives the coroutine frame.
struct RoutineStatus {
    bool finished = false;
    void* promise = nullptr;  // the running coroutine's promise while it has not finished
};

// A weak view of a started routine: tells whether it has finished.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> s) : status_(std::move(s)) {}
    [[nodiscard]] bool valid() const { return status_ != nullptr; }
    // True once the routine has ended, by finishing, failing or being stopped. A handle of a
    // routine that was never started counts as finished.
    [[nodiscard]] bool finished() const { return !status_ || status_->finished; }
    [[nodiscard]] const std::shared_ptr<RoutineStatus>& status() const { return status_; }

private:
    std::shared_ptr<RoutineStatus> status_;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        const FrameTime* clock = nullptr;  // the scheduler's time of the current frame
        Component* owner = nullptr;
        promise_type* prevOfOwner = nullptr;
        promise_type* nextOfOwner = nullptr;
        std::shared_ptr<RoutineStatus> status;
        WaitKind wait = WaitKind::none;
        std::uint32_t id = 0;  // the scheduler's number for it while it runs
        double resumeAt = 0.0;
        const Predicate* predicate = nullptr;
        const RoutineStatus* awaited = nullptr;
        FrameSteps* steps = nullptr;  // while waiting in stepEachFrame
        StepRun* run = nullptr;       // while its steps are a member of a run: the run, and
        std::uint32_t runIndex = 0;   // its place there
        bool running = false;
        bool stopRequested = false;
        std::exception_ptr error;

        // Routine frames come from a pool of same-sized blocks, so routines started one after
        // another sit next to each other in memory, in the order the frame loop walks them.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is destroyed without running.
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine to the scheduler; the Routine object is empty afterwards.
    [[nodiscard]] Handle release() { return std::exchange(handle_, {}); }

    // `co_await routine` inside another routine: starts it on the same component and resumes
    // once it has finished (at once, without waiting, if it finishes inside the starting call).
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_;
};

// Every awaiter resumes with the clock of the frame it resumed in, read through the pointer the
// scheduler gave the routine when it started (no call into the scheduler on the hot path).
inline FrameTime timeOf(const FrameTime* clock) { return clock ? *clock : FrameTime{}; }

struct Routine::ChildAwaiter {
    Routine child;
    std::shared_ptr<RoutineStatus> status;
    const FrameTime* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    FrameTime await_resume() const { return timeOf(clock); }
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), nullptr, nullptr}; }

// The awaitable of every plain wait.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    const FrameTime* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    FrameTime await_resume() const { return timeOf(clock); }
};

// The predicate is called at once, inside the co_await; only when it is false does the
// routine suspend.
struct UntilAwaiter {
    Predicate predicate;
    const FrameTime* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    FrameTime await_resume() const { return timeOf(clock); }
};

struct RoutineAwaiter {
    RoutineHandle other;
    const FrameTime* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    FrameTime await_resume() const { return timeOf(clock); }
};

struct FrameTimeAwaiter {
    const FrameTime* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) noexcept {  // never suspends: records the clock
        clock = h.promise().clock;
        return false;
    }
    FrameTime await_resume() const { return timeOf(clock); }
};

struct StepsAwaiter {
    FrameSteps* steps;
    const FrameTime* clock = nullptr;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    FrameTime await_resume() const { return timeOf(clock); }
};

[[nodiscard]] inline WaitAwaiter nextFrame() { return {WaitKind::nextFrame}; }
[[nodiscard]] inline WaitAwaiter waitSeconds(float seconds) { return {WaitKind::seconds, seconds}; }
[[nodiscard]] inline WaitAwaiter endOfFrame() { return {WaitKind::endOfFrame}; }
[[nodiscard]] inline WaitAwaiter nextFixedStep() { return {WaitKind::fixedStep}; }
[[nodiscard]] inline UntilAwaiter waitUntil(Predicate p) { return {std::move(p)}; }
[[nodiscard]] inline RoutineAwaiter waitFor(RoutineHandle other) { return {std::move(other)}; }
[[nodiscard]] inline FrameTimeAwaiter frameTime() { return {}; }
[[nodiscard]] inline StepsAwaiter stepEachFrame(FrameSteps& steps) { return {&steps}; }

}  // namespace engine
