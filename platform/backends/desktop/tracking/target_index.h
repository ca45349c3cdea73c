// One search index over the detection features of every target, so that a frame's features are
// matched against all targets at the cost of a few look-ups each, never by comparing them with
// every target's every feature.
//
// The index hashes the 256-bit ORB descriptors by sampling bits: `tableCount` tables, each keyed
// by `keyBits` fixed bit positions (the same on every run). A query looks in its own bucket of
// each table and in the buckets one bit away, and measures the Hamming distance to what it
// finds there; a true match (a few dozen bits off) shares some table's key almost surely.
//
// Each table keeps its own copy of the descriptors in bucket order, so that a look-up reads each
// bucket it visits in one sequential run instead of jumping through the whole set, and a look-up
// asks memory for all its buckets before it reads the first: with a hundred targets (100,000
// features) the waits for memory, not the distances, are what a frame pays for.
//
// A frame feature is kept as a match only when its nearest target feature is clearly nearer
// than the nearest one that is really different: of another target, or of the same target but
// elsewhere on the page (the same spot found at two scales is no rival).
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/backends/desktop/tracking/target_model.h"

namespace engine {

struct IndexMatch {
    int frameFeature;
    std::size_t target;
    int targetFeature;
};

class TargetIndex {
public:
    static constexpr int tableCount = 6;
    static constexpr int keyBits = 16;

    TargetIndex();
    // Indexes the features of `targets` (32-byte ORB descriptors); the models must outlive the
    // index or the next build.
    void build(const std::vector<TargetModel>& targets);
    [[nodiscard]] bool empty() const { return entries_.empty(); }
    // Appends the distinct matches of `descriptors` (one frame feature per row) to `out`.
    void match(const cv::Mat& descriptors, std::vector<IndexMatch>& out);

private:
    using Descriptor = std::array<std::uint64_t, 4>;
    struct Entry {
        Descriptor bits;
        std::uint32_t target;
        std::uint32_t feature;
    };
    struct Slot {
        Descriptor bits;
        std::uint32_t entry;
    };
    struct Table {
        std::array<std::uint16_t, keyBits> positions;
        std::vector<std::uint32_t> start;  // bucket b holds slots[start[b] .. start[b + 1])
        std::vector<Slot> slots;
    };
    struct Near {
        int distance;
        std::uint32_t entry;
    };
    static constexpr std::size_t kept = 4;  // the nearest entries a query keeps while it searches
    [[nodiscard]] static std::uint32_t keyOf(const Descriptor& d, const Table& t);
    // The `kept` nearest distinct entries to `q` among the buckets it visits, nearest first.
    void search(const Descriptor& q, std::array<Near, kept>& nearest) const;

    const std::vector<TargetModel>* targets_ = nullptr;
    std::vector<Entry> entries_;
    std::array<Table, tableCount> tables_;
};

}  // namespace engine
