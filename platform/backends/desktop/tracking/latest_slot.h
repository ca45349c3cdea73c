// A one-place mailbox between two threads in which the newest value wins: put() replaces a value
// that was not taken yet (counting it as dropped), take() waits for a value. With `lossless`,
// put() instead waits until the place is free, so nothing is dropped (a video tracked frame by
// frame). close() wakes every waiter; after it, put() does nothing and take() gives what is left,
// then nothing.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

template <class T>
class LatestSlot {
public:
    explicit LatestSlot(bool lossless = false) : lossless_(lossless) {}

    // Hands `value` over; with a lossless slot, waits while the place is taken. Swaps the
    // replaced value (or an emptied one) back into `value`, so that buffers are reused.
    void put(T& value) {
        std::unique_lock lock(mutex_);
        if (lossless_) changed_.wait(lock, [&] { return !full_ || closed_; });
        if (closed_) return;
        if (full_) ++dropped_;
        std::swap(value_, value);
        full_ = true;
        changed_.notify_all();
    }

    // Waits up to `timeout` for a value and swaps it into `value`; false when none came (or the
    // slot is closed and empty).
    template <class Rep, class Period>
    [[nodiscard]] bool take(T& value, std::chrono::duration<Rep, Period> timeout) {
        std::unique_lock lock(mutex_);
        if (!changed_.wait_for(lock, timeout, [&] { return full_ || closed_; }) || !full_) return false;
        std::swap(value_, value);
        full_ = false;
        changed_.notify_all();
        return true;
    }

    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

    [[nodiscard]] std::uint64_t dropped() const {
        std::lock_guard lock(mutex_);
        return dropped_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    T value_{};
    bool full_ = false;
    bool closed_ = false;
    bool lossless_;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
