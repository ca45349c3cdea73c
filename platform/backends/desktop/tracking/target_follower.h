// Follows one found target from frame to frame: its points are moved by pyramidal optical flow
// between the previous and the current frame's pyramids (forwards and back, so that points
// under an occluder drop out), and the page's homography is fitted to the points that moved
// together. Points keep their place in the target's image, so each fit maps the target's own
// pixels to the frame; the small error that frame-to-frame flow gathers is removed whenever
// the tracker re-anchors the follower (target_anchoring.h).
#pragma once

#include <opencv2/core.hpp>

#include <cstddef>
#include <vector>

#include "platform/backends/desktop/tracking/target_anchoring.h"
#include "platform/backends/desktop/tracking/target_model.h"

namespace engine {

class TargetFollower {
public:
    TargetFollower(std::size_t target, PagePoints points);

    [[nodiscard]] std::size_t target() const { return target_; }
    [[nodiscard]] const cv::Matx33d& imageToFrame() const { return points_.imageToFrame; }
    // Frames followed since the last anchoring.
    [[nodiscard]] int age() const { return age_; }
    // True when fewer than half of the points of the last anchoring are left.
    [[nodiscard]] bool thinning() const { return points_.image.size() * 2 < anchoredCount_; }

    // Moves the points to the current frame; false when the page is lost (too few points
    // agree, or their fit is no plausible page).
    [[nodiscard]] bool follow(const TargetModel& model, const std::vector<cv::Mat>& previous,
                              const std::vector<cv::Mat>& current, cv::Size frame);
    // Replaces the points with freshly anchored ones.
    void reanchor(PagePoints points);
    // Anchoring failed (the page is partly hidden, say): goes on with the points it has, and
    // counts them as the new whole, so that the next try waits its turn.
    void keepPoints();

private:
    std::size_t target_;
    PagePoints points_;
    std::size_t anchoredCount_;
    int age_ = 0;
    std::vector<cv::Point2f> moved_, back_;
    std::vector<unsigned char> status_, statusBack_, inliers_;
    std::vector<float> error_;
};

// The pyramid levels and window that every follower's flow uses; a frame's pyramid is built
// once with these and shared by all followers.
inline constexpr int followLevels = 3;
inline const cv::Size followWindow(21, 21);

}  // namespace engine
