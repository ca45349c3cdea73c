// Ties a target's follow corners to a frame, starting from a guess of where the page is: the
// target's own picture is warped to the guessed place (with the frame's brightness and contrast
// inside the page), each corner is searched for in the frame by pyramidal optical flow from
// that picture, forwards and back, and a homography is fitted to the corners found. Because the
// reference is always the target's picture, never an earlier frame, anchoring does not drift;
// the tracker runs it after each detection and, in turns, on every followed target.
//
// With `verify`, the warped picture must also resemble the frame inside the page (normalised
// cross-correlation), so that a chance detection on a page that is no target is refused.
#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <vector>

#include "platform/backends/desktop/tracking/target_model.h"

namespace engine {

// Corresponding points: positions in the target's image and in the frame, index by index.
struct PagePoints {
    cv::Matx33d imageToFrame;
    std::vector<cv::Point2f> image;
    std::vector<cv::Point2f> frame;
};

inline constexpr int minPagePoints = 12;

[[nodiscard]] std::optional<PagePoints> anchorTarget(const TargetModel& model, const cv::Mat& frameGrey,
                                                     const cv::Matx33d& guess, bool verify);

}  // namespace engine
