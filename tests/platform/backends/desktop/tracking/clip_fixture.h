// Shared by the tracker's tests: the five sample pages as tracker targets and as pictures for
// synthesised clips, and a clip written to a private folder and run through the evaluation
// path, frame by frame, with nothing dropped.
#pragma once

#include <opencv2/core.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/backends/desktop/tracking/synthetic_clip.h"
#include "platform/backends/desktop/tracking/track_video.h"
#include "support/test_engine.h"

namespace tracking_tests {

inline constexpr int sampleTargetCount = 5;

// target-1 ... target-5, 0.21 m wide, pictures from the sample package.
[[nodiscard]] std::vector<engine::TargetDescription> sampleTargets();
// Limits that the sample pages (840 x 1188 pixels) are well within.
inline constexpr engine::PictureLimits samplePictureLimits{16u << 20, 4096, 4096};
[[nodiscard]] engine::TargetFiles sampleFiles();
// The sample pages as BGR pictures, in target order.
[[nodiscard]] const std::vector<cv::Mat>& samplePictures();

struct ClipRun {
    std::vector<std::vector<engine::PageTruth>> truth;  // per frame
    engine::TrackVideoResult result;
    std::vector<std::string> csv;  // the lines of the CSV, header first
};

// Renders `plan` over `pictures`, writes it as PNG frames and runs trackVideo on it.
[[nodiscard]] ClipRun runClip(const engine::ClipPlan& plan, const std::vector<cv::Mat>& pictures);

// The largest distance between corresponding corners.
[[nodiscard]] double cornerError(const std::array<cv::Point2f, 4>& truth, const std::array<cv::Point2f, 4>& found);

}  // namespace tracking_tests
