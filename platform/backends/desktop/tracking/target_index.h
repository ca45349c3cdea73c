// One search index over the detection features of every target (locality-sensitive hashing of
// the binary descriptors), so that a frame's features are matched against all targets at the
// cost of a few hash look-ups each, never by comparing with every target's every feature.
//
// A frame feature is kept as a match only when its nearest target feature is clearly nearer
// than the nearest one that is really different: of another target, or of the same target but
// elsewhere on the page (the same spot found at two scales is no rival).
#pragma once

#include <opencv2/features2d.hpp>

#include <cstddef>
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
    TargetIndex();
    // Indexes the features of `targets` (a target without features is never matched); the
    // models must outlive the index or the next build.
    void build(const std::vector<TargetModel>& targets);
    [[nodiscard]] bool empty() const { return owners_.empty(); }
    // Appends the distinct matches of `descriptors` (one frame feature per row) to `out`.
    void match(const cv::Mat& descriptors, std::vector<IndexMatch>& out);

private:
    cv::Ptr<cv::DescriptorMatcher> matcher_;
    const std::vector<TargetModel>* targets_ = nullptr;
    std::vector<std::size_t> owners_;  // the target of each indexed descriptor set
    std::vector<std::vector<cv::DMatch>> neighbours_;
};

}  // namespace engine
