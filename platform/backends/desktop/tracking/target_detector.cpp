/*
 * Groups a frame's feature matches by target and keeps the targets whose matches agree on one
 * placement of the page. setTargets() has to come first: without targets, or with an empty index,
 * detect() adds nothing. A target's position in the model vector is its identity throughout,
 * indexing the skip list, the match groups and the reported detection.
 */
#include "platform/backends/desktop/tracking/target_detector.h"

#include <opencv2/calib3d.hpp>

#include <algorithm>

#include "platform/backends/desktop/tracking/page_geometry.h"

namespace engine {

namespace {
constexpr int frameFeatures = 1000;
constexpr int frameLevels = 4;
constexpr int minMatches = 12;
constexpr int minInliers = 15;
constexpr double fitThreshold = 5.0;  // RANSAC inlier distance, frame pixels
constexpr float minSide = 24.0f;
}  // namespace

TargetDetector::TargetDetector()
    : orb_(cv::ORB::create(frameFeatures, 1.2f, frameLevels, 31, 0, 2, cv::ORB::HARRIS_SCORE, 31, 12)) {}

void TargetDetector::setTargets(const std::vector<TargetModel>& targets) {
    targets_ = &targets;
    index_.build(targets);
}

void TargetDetector::detect(const cv::Mat& grey, const cv::Mat& mask, const std::vector<bool>& skip,
                            std::size_t budget, std::vector<Detection>& out) {
    if (!targets_ || index_.empty()) return;
    keypoints_.clear();
    orb_->detectAndCompute(grey, mask, keypoints_, descriptors_);
    matches_.clear();
    index_.match(descriptors_, matches_);

    const std::size_t count = targets_->size();
    std::vector<std::vector<cv::Point2f>> image(count), frame(count);
    for (const IndexMatch& m : matches_) {
        // `skip` needs an entry for each target that can match. Skipped targets gather no points,
        // so they take none of the budget.
        if (skip[m.target]) continue;
        image[m.target].push_back((*targets_)[m.target].keypoints[static_cast<std::size_t>(m.targetFeature)]);
        frame[m.target].push_back(keypoints_[static_cast<std::size_t>(m.frameFeature)].pt);
    }
    std::vector<std::size_t> order;
    for (std::size_t t = 0; t < count; ++t)
        if (static_cast<int>(image[t].size()) >= minMatches) order.push_back(t);
    // Sorting before the cut makes the budget drop the targets with the fewest matches. Detections
    // come out in this order, by matches rather than by inliers.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return image[a].size() > image[b].size(); });
    if (order.size() > budget) order.resize(budget);

    for (std::size_t t : order) {
        std::vector<unsigned char> inliers;
        const cv::Mat h = cv::findHomography(image[t], frame[t], cv::RANSAC, fitThreshold, inliers, 1000, 0.995);
        if (h.empty()) continue;
        const int found = cv::countNonZero(inliers);
        const cv::Matx33d imageToFrame(h);
        // The inlier count alone could accept a folded or tiny page, so the projected corners are
        // tested too.
        if (found >= minInliers && plausiblePage(projectCorners((*targets_)[t], imageToFrame), grey.size(), minSide))
            out.push_back({t, imageToFrame, found});
    }
}

}  // namespace engine
