#include "platform/backends/desktop/tracking/target_index.h"

#include <bit>
#include <cstring>
#include <random>

namespace engine {

namespace {
// Nearest is "clearly nearer" when at most this fraction of the rival's distance.
constexpr float ratio = 0.8f;
// Without a rival, a match must be this close (bits of 256) to count.
constexpr int loneDistance = 64;
// Two features of one target less than this many image pixels apart are the same spot.
constexpr float sameSpot = 12.0f;
constexpr int farAway = 1 << 30;

// Where the compiler can build for the popcnt instruction, the search is built twice, with and
// without it, and the loader picks the one the processor runs.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define ARC_WITH_POPCNT [[gnu::target_clones("popcnt", "default")]]
#else
#define ARC_WITH_POPCNT
#endif
}  // namespace

TargetIndex::TargetIndex() {
    // Fixed positions, so that every run builds the same index.
    std::mt19937 pick(20240615u);
    std::uniform_int_distribution<int> bit(0, 255);
    for (Table& t : tables_)
        for (std::uint16_t& p : t.positions) p = static_cast<std::uint16_t>(bit(pick));
}

std::uint32_t TargetIndex::keyOf(const Descriptor& d, const Table& t) {
    std::uint32_t key = 0;
    for (int i = 0; i < keyBits; ++i) key |= static_cast<std::uint32_t>((d[t.positions[i] >> 6] >> (t.positions[i] & 63)) & 1u) << i;
    return key;
}

void TargetIndex::build(const std::vector<TargetModel>& targets) {
    targets_ = &targets;
    entries_.clear();
    for (std::size_t t = 0; t < targets.size(); ++t) {
        const cv::Mat& d = targets[t].descriptors;
        if (d.cols != 32 || d.type() != CV_8U) continue;
        for (int row = 0; row < d.rows; ++row) {
            Entry e{};
            std::memcpy(e.bits.data(), d.ptr(row), sizeof e.bits);
            e.target = static_cast<std::uint32_t>(t);
            e.feature = static_cast<std::uint32_t>(row);
            entries_.push_back(e);
        }
    }
    for (Table& table : tables_) {
        table.start.assign((1u << keyBits) + 1, 0);
        for (const Entry& e : entries_) ++table.start[keyOf(e.bits, table) + 1];
        for (std::size_t b = 1; b < table.start.size(); ++b) table.start[b] += table.start[b - 1];
        table.slots.resize(entries_.size());
        std::vector<std::uint32_t> fill(table.start.begin(), table.start.end() - 1);
        for (std::uint32_t i = 0; i < entries_.size(); ++i)
            table.slots[fill[keyOf(entries_[i].bits, table)]++] = {entries_[i].bits, i};
    }
}

ARC_WITH_POPCNT void TargetIndex::search(const Descriptor& q, std::array<Near, kept>& nearest) const {
    // Every bucket to visit is found, and asked for from memory, before the first is read, so
    // that the reads of a query wait for memory together rather than one after another.
    constexpr int probes = keyBits + 1;
    std::array<std::pair<const Slot*, const Slot*>, tableCount * probes> runs;
    std::size_t count = 0;
    for (const Table& table : tables_) {
        const std::uint32_t key = keyOf(q, table);
        for (int flip = -1; flip < keyBits; ++flip) {
            const std::uint32_t bucket = flip < 0 ? key : key ^ (1u << flip);
            const Slot* begin = table.slots.data() + table.start[bucket];
            const Slot* end = table.slots.data() + table.start[bucket + 1];
            if (begin == end) continue;
            __builtin_prefetch(begin);
            runs[count++] = {begin, end};
        }
    }
    nearest.fill({farAway, 0});
    for (std::size_t r = 0; r < count; ++r)
        for (const Slot* s = runs[r].first; s != runs[r].second; ++s) {
            const Descriptor& e = s->bits;
            const int d = std::popcount(e[0] ^ q[0]) + std::popcount(e[1] ^ q[1]) + std::popcount(e[2] ^ q[2]) +
                          std::popcount(e[3] ^ q[3]);
            if (d >= nearest.back().distance) continue;
            // The same entry comes again from another table or bucket at the same distance.
            bool again = false;
            for (const Near& n : nearest) again = again || (n.entry == s->entry && n.distance == d);
            if (again) continue;
            std::size_t at = kept - 1;
            for (; at > 0 && nearest[at - 1].distance > d; --at) nearest[at] = nearest[at - 1];
            nearest[at] = {d, s->entry};
        }
}

void TargetIndex::match(const cv::Mat& descriptors, std::vector<IndexMatch>& out) {
    if (empty() || descriptors.cols != 32) return;
    std::array<Near, kept> nearest;
    for (int row = 0; row < descriptors.rows; ++row) {
        Descriptor q;
        std::memcpy(q.data(), descriptors.ptr(row), sizeof q);
        search(q, nearest);
        if (nearest[0].distance >= farAway) continue;
        const Entry& best = entries_[nearest[0].entry];
        const TargetModel& target = (*targets_)[best.target];
        const cv::Point2f at = target.keypoints[best.feature];
        const Near* rival = nullptr;
        for (std::size_t k = 1; k < kept && !rival && nearest[k].distance < farAway; ++k) {
            const Entry& other = entries_[nearest[k].entry];
            if (other.target != best.target || cv::norm(target.keypoints[other.feature] - at) > sameSpot) rival = &nearest[k];
        }
        const bool distinct = rival ? nearest[0].distance <= ratio * rival->distance : nearest[0].distance <= loneDistance;
        if (distinct) out.push_back({row, best.target, static_cast<int>(best.feature)});
    }
}

}  // namespace engine
