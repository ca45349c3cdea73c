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
// number of entries in the ring. prepend() adds before the head, and removeRun() takes a run
// of positions out of the middle by moving the shorter side over it.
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

    // Positions start far from zero so that prepending never runs below it.
    static constexpr Pos firstPosition = Pos{1} << 40;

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

    // Adds `e` before the front and returns its position (the new head).
    Pos prepend(const Entry& e) {
        if (tail_ - head_ > mask_) grow();
        --head_;
        ring_[head_ & mask_] = e;
        return head_;
    }

    // Takes the positions from..to - 1 out of the ring (their entries are dropped) by moving
    // whichever side is shorter, the entries before `from` or those from `to` on, over them.
    // `moved(entry, newPos)` is called for each entry that changed position.
    template <class Moved>
    void removeRun(Pos from, Pos to, Moved moved) {
        const Pos length = to - from;
        if (length == 0) return;
        if (from - head_ <= tail_ - to) {
            for (Pos i = from; i-- > head_;) {
                at(i + length) = at(i);
                moved(at(i + length), i + length);
            }
            head_ += length;
        } else {
            for (Pos i = to; i < tail_; ++i) {
                at(i - length) = at(i);
                moved(at(i - length), i - length);
            }
            tail_ -= length;
        }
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
    Pos head_ = firstPosition;
    Pos tail_ = firstPosition;
};

}  // namespace engine
