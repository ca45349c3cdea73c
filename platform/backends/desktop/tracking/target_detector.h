// Finds targets in a frame that nothing is following yet: ORB features of the frame (only where
// the mask lets it look), matched through the shared index, then, for the few targets with the
// most matches, a RANSAC homography that must hold enough inliers and give a plausible page.
// A detection is a guess; the tracker confirms it by anchoring (target_anchoring.h).
#pragma once

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

#include <cstddef>
#include <vector>

#include "platform/backends/desktop/tracking/target_index.h"
#include "platform/backends/desktop/tracking/target_model.h"

namespace engine {

struct Detection {
    std::size_t target;
    cv::Matx33d imageToFrame;
    int inliers;
};

class TargetDetector {
public:
    TargetDetector();
    // The models must outlive the detector or the next call.
    void setTargets(const std::vector<TargetModel>& targets);
    // Appends to `out` the detections of targets whose `skip` entry is false, best first; at
    // most `budget` targets are tried with RANSAC in one call.
    void detect(const cv::Mat& grey, const cv::Mat& mask, const std::vector<bool>& skip, std::size_t budget,
                std::vector<Detection>& out);

private:
    cv::Ptr<cv::ORB> orb_;
    TargetIndex index_;
    const std::vector<TargetModel>* targets_ = nullptr;
    std::vector<cv::KeyPoint> keypoints_;
    cv::Mat descriptors_;
    std::vector<IndexMatch> matches_;
};

}  // namespace engine
