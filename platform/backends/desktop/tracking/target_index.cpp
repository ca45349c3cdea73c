#include "platform/backends/desktop/tracking/target_index.h"

#include <opencv2/flann.hpp>

namespace engine {

namespace {
// Nearest is "clearly nearer" when at most this fraction of the rival's distance.
constexpr float ratio = 0.8f;
// Without a rival, a match must be this close (bits of 256) to count.
constexpr float loneDistance = 64.0f;
// Two features of one target less than this many image pixels apart are the same spot.
constexpr float sameSpot = 12.0f;
constexpr int neighbourCount = 3;
}  // namespace

TargetIndex::TargetIndex()
    : matcher_(cv::makePtr<cv::FlannBasedMatcher>(cv::makePtr<cv::flann::LshIndexParams>(6, 12, 1),
                                                  cv::makePtr<cv::flann::SearchParams>(32))) {}

void TargetIndex::build(const std::vector<TargetModel>& targets) {
    matcher_->clear();
    targets_ = &targets;
    owners_.clear();
    std::vector<cv::Mat> descriptors;
    for (std::size_t t = 0; t < targets.size(); ++t) {
        if (targets[t].descriptors.rows == 0) continue;
        descriptors.push_back(targets[t].descriptors);
        owners_.push_back(t);
    }
    if (descriptors.empty()) return;
    matcher_->add(descriptors);
    matcher_->train();
}

void TargetIndex::match(const cv::Mat& descriptors, std::vector<IndexMatch>& out) {
    if (empty() || descriptors.empty()) return;
    neighbours_.clear();
    matcher_->knnMatch(descriptors, neighbours_, neighbourCount);
    for (const std::vector<cv::DMatch>& n : neighbours_) {
        if (n.empty()) continue;
        const cv::DMatch& best = n.front();
        const std::size_t owner = owners_[static_cast<std::size_t>(best.imgIdx)];
        const TargetModel& target = (*targets_)[owner];
        const cv::Point2f at = target.keypoints[static_cast<std::size_t>(best.trainIdx)];
        const cv::DMatch* rival = nullptr;
        for (std::size_t k = 1; k < n.size() && !rival; ++k) {
            const bool otherTarget = n[k].imgIdx != best.imgIdx;
            if (otherTarget || cv::norm(target.keypoints[static_cast<std::size_t>(n[k].trainIdx)] - at) > sameSpot)
                rival = &n[k];
        }
        const bool distinct = rival ? best.distance <= ratio * rival->distance : best.distance <= loneDistance;
        if (distinct) out.push_back({best.queryIdx, owner, best.trainIdx});
    }
}

}  // namespace engine
