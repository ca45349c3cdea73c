// The storage of one wait list of the scheduler: a ring of entries addressed by absolute
// positions that only ever grow, so a position stays valid while the ring grows and while a
// walk takes entries off its front and adds entries at its back.
//
// Live entries sit between head() and tail(); a cleared entry (a default-constructed Entry) is
// a hole that walks skip. A walk over the positions head()..end reads each entry once, and
// entries it keeps are rewritten at the front (behind head()). closeGap() then moves those kept
// entries up so that they sit right before the first position the walk did not read, and makes
// that the new head: the ring stays one run of entries in FIFO order (kept entries first, then
// everything added during the walk), and the cost is the number of kept entries, not the
// number of entries in the ring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

template <class Entry>
class WaitQueue {
public:
    using Pos = std::uint64_t;

    explicit WaitQueue(std::size_t capacity = 256) {
        std::size_t c = 1;
        while (c < capacity) c <<= 1;
        ring_.resize(c);
        mask_ = c - 1;
    }

    [[nodiscard]] Pos head() const { return head_; }
    [[nodiscard]] Pos tail() const { return tail_; }
    [[nodiscard]] std::size_t size() const { return static_cast<std::size_t>(tail_ - head_); }
    [[nodiscard]] bool holds(Pos p) const { return p >= head_ && p < tail_; }

    // Only for positions between head() and tail().
    [[nodiscard]] Entry& at(Pos p) { return ring_[p & mask_]; }

    // Adds `e` at the back and returns its position; grows the ring when it is full.
    Pos push(const Entry& e) {
        if (tail_ - head_ > mask_) grow();
        ring_[tail_ & mask_] = e;
        return tail_++;
    }

    // After a walk that began at head(), read every position before `readEnd` and rewrote the
    // entries it kept at head() .. keptEnd - 1: moves the kept entries to end right before
    // `readEnd` and makes the first of them the new head. `moved(entry, newPos)` is called for
    // each kept entry that changed position.
    template <class Moved>
    void closeGap(Pos keptEnd, Pos readEnd, Moved moved) {
        const Pos kept = keptEnd - head_;
        const Pos newHead = readEnd - kept;
        if (newHead != head_) {
            for (Pos i = keptEnd; i-- > head_;) {
                const Pos to = newHead + (i - head_);
                Entry& from = at(i);
                at(to) = from;
                from = Entry{};
                moved(at(to), to);
            }
        }
        head_ = newHead;
    }

    // Every live entry, front to back (holes included).
    template <class Visit>
    void forEach(Visit visit) {
        for (Pos p = head_; p < tail_; ++p) visit(at(p));
    }

private:
    [[gnu::noinline]] void grow() {
        std::vector<Entry> bigger(ring_.size() * 2);
        const std::size_t biggerMask = bigger.size() - 1;
        for (Pos p = head_; p < tail_; ++p) bigger[p & biggerMask] = ring_[p & mask_];
        ring_.swap(bigger);
        mask_ = biggerMask;
    }

    std::vector<Entry> ring_;
    std::size_t mask_ = 0;
    Pos head_ = 0;
    Pos tail_ = 0;
};

}  // namespace engine
