// Checks that a homography puts a target's page where a real printed page can appear: the four
// corners in front of the camera (no mirror, no fold), the page's outline convex, not tiny and
// not stretched past what a tilted sheet shows. Detection and following both reject a pose
// that fails, so a chance match never becomes a find.
#pragma once

#include <opencv2/core.hpp>

#include <array>

#include "platform/backends/desktop/tracking/target_model.h"

namespace engine {

// The page's corners in frame pixels under `imageToFrame`, in pageCorners() order.
[[nodiscard]] std::array<cv::Point2f, 4> projectCorners(const TargetModel& model, const cv::Matx33d& imageToFrame);

// True when the corners outline a convex, clockwise (on screen) quadrilateral of at least
// `minSide` pixels a side, whose opposite sides differ by at most a factor of four, and which
// overlaps the frame.
[[nodiscard]] bool plausiblePage(const std::array<cv::Point2f, 4>& corners, cv::Size frame, float minSide = 16.0f);

// The corners' bounding box grown by `margin`, clipped to the frame.
[[nodiscard]] cv::Rect boundsInFrame(const std::array<cv::Point2f, 4>& corners, cv::Size frame, int margin);

}  // namespace engine
