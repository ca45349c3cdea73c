// One search index over the detection features of every target, so that a frame's features are
// matched against all targets at the cost of a few look-ups each, never by comparing them with
// every target's every feature.
//
// The index hashes the 256-bit ORB descriptors by sampling bits: `tableCount` tables, each keyed
// by `keyBits` fixed bit positions (the same on every run). A query looks in its own bucket of
// each table and in the buckets one bit away, and measures the Hamming distance to what it
// finds there; a true match (a few dozen bits off) shares some table's key almost surely.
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
    struct Table {
        std::array<std::uint16_t, keyBits> positions;
        std::vector<std::uint32_t> start;  // bucket b holds entries order[start[b] .. start[b + 1])
        std::vector<std::uint32_t> order;
    };
    [[nodiscard]] static std::uint32_t keyOf(const Descriptor& d, const Table& t);

    const std::vector<TargetModel>* targets_ = nullptr;
    std::vector<Entry> entries_;
    std::array<Table, tableCount> tables_;
    std::vector<std::uint32_t> seenBy_;  // the last query that measured each entry
    std::uint32_t query_ = 0;
};

}  // namespace engine
