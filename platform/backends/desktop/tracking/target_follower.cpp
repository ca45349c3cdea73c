/*
 * Carries a page's point pairs from one frame to the next and refits its homography to them.
 * follow() overwrites the points with their new positions and only drops pairs, so the set shrinks
 * until reanchor() brings a fresh one. A false result does not restore the earlier points.
 */
#include "platform/backends/desktop/tracking/target_follower.h"

#include <opencv2/calib3d.hpp>
#include <opencv2/video/tracking.hpp>

#include "platform/backends/desktop/tracking/page_geometry.h"

namespace engine {

namespace {
constexpr float roundTrip = 1.0f;     // pixels a point may miss on its way back
constexpr double fitThreshold = 3.0;  // RANSAC inlier distance, pixels
}  // namespace

// The count is read from points_, declared before it, because the parameter has already been moved
// from.
TargetFollower::TargetFollower(std::size_t target, PagePoints points)
    : target_(target), points_(std::move(points)), anchoredCount_(points_.image.size()) {}

void TargetFollower::reanchor(PagePoints points) {
    points_ = std::move(points);
    anchoredCount_ = points_.image.size();
    age_ = 0;
}

// If 45 of 100 points are left, thinning() is true; after this call 45 is the whole, and it turns
// true again at 22.
void TargetFollower::keepPoints() {
    anchoredCount_ = points_.image.size();
    age_ = 0;
}

bool TargetFollower::follow(const TargetModel& model, const std::vector<cv::Mat>& previous,
                            const std::vector<cv::Mat>& current, cv::Size frame) {
    ++age_;
    const cv::TermCriteria stop(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 0.03);
    // `previous` must be the pyramid of the frame in which points_.frame was last placed.
    cv::calcOpticalFlowPyrLK(previous, current, points_.frame, moved_, status_, error_, followWindow, followLevels, stop);
    cv::calcOpticalFlowPyrLK(current, previous, moved_, back_, statusBack_, error_, followWindow, followLevels, stop);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < moved_.size(); ++i) {
        const cv::Point2f p = moved_[i];
        const bool inside = p.x >= 0 && p.y >= 0 && p.x < frame.width && p.y < frame.height;
        if (!status_[i] || !statusBack_[i] || !inside || cv::norm(back_[i] - points_.frame[i]) > roundTrip) continue;
        // Compacts both arrays in step; `kept` never passes `i`, so no unread pair is overwritten.
        points_.image[kept] = points_.image[i];
        points_.frame[kept] = p;
        ++kept;
    }
    points_.image.resize(kept);
    points_.frame.resize(kept);
    if (static_cast<int>(kept) < minPagePoints) return false;

    const cv::Mat h = cv::findHomography(points_.image, points_.frame, cv::RANSAC, fitThreshold, inliers_, 200, 0.99);
    if (h.empty()) return false;
    const cv::Matx33d fit(h);
    if (!plausiblePage(projectCorners(model, fit), frame)) return false;
    // inliers_ refers to the arrays as already compacted, so this second pass starts again from
    // zero.
    kept = 0;
    for (std::size_t i = 0; i < inliers_.size(); ++i)
        if (inliers_[i]) points_.image[kept] = points_.image[i], points_.frame[kept] = points_.frame[i], ++kept;
    points_.image.resize(kept);
    points_.frame.resize(kept);
    points_.imageToFrame = fit;
    return static_cast<int>(kept) >= minPagePoints;
}

}  // namespace engine
