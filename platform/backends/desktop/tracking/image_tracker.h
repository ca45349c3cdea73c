// The tracker proper, synchronous: give it one grey frame after another and it tells which
// targets it sees in each, with their corners and poses. It runs on whatever thread calls it
// (the camera source's worker, or the caller itself in the evaluation mode and the tests), one
// frame at a time.
//
// One frame, in order:
//   1. The frame's optical-flow pyramid is built, once, for every follower to share.
//   2. Every followed target is moved from the previous frame by optical flow; one that no
//      longer holds together is lost.
//   3. Re-anchoring against the target's own picture, so that following never drifts: first
//      the followers that have lost half their points, then, in turns, the one followed longest
//      since its last anchoring once that is `reanchorFrames` or more; at most
//      `reanchorBudget` per frame.
//   4. Detection of targets that nothing follows, in a budgeted way: in every frame while no
//      target is followed or one was lost in this frame, otherwise every `detectionInterval`-th
//      frame; only outside the pages already followed, and RANSAC for at most
//      `detectionBudget` targets. Each detection is confirmed by anchoring before it is
//      followed; so a target entering the view is found within `detectionInterval` frames.
//   5. A sighting for every followed target, in target order.
#pragma once

#include <opencv2/core.hpp>

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/backends/desktop/tracking/sighting_reports.h"
#include "platform/backends/desktop/tracking/target_detector.h"
#include "platform/backends/desktop/tracking/target_follower.h"
#include "platform/backends/desktop/tracking/target_model.h"

namespace engine {

struct ImageTrackerSettings {
    float horizontalFovDegrees = 60.0f;
    int detectionInterval = 2;
    std::size_t detectionBudget = 3;
    int reanchorFrames = 8;
    int reanchorBudget = 1;
};

class ImageTracker {
public:
    explicit ImageTracker(ImageTrackerSettings settings = {});

    // Replaces the targets (index order is report order); forgets everything followed.
    void setTargets(std::vector<TargetModel> targets);
    [[nodiscard]] const std::vector<TargetModel>& targets() const { return targets_; }

    // Lets go of every followed target, as if none had been seen yet (the next frame detects).
    void forget() { followers_.clear(); }

    // Tracks one frame (8-bit grey); sets `out` to what it saw. Frames of another size than the
    // last one start afresh.
    void process(const cv::Mat& grey, std::vector<TargetSighting>& out);

    // The intrinsics of the last frame's camera; nullopt before the first frame.
    [[nodiscard]] std::optional<CameraIntrinsics> intrinsics() const { return intrinsics_; }
    // Whether the last frame ran a detection (for the benchmark).
    [[nodiscard]] bool detectedInLastFrame() const { return detected_; }

private:
    void reanchorSome(const cv::Mat& grey);
    void detectNew(const cv::Mat& grey);
    [[nodiscard]] bool overlapsFollowed(const TargetModel& model, const cv::Matx33d& imageToFrame) const;

    ImageTrackerSettings settings_;
    std::vector<TargetModel> targets_;
    TargetDetector detector_;
    std::vector<TargetFollower> followers_;
    std::vector<cv::Mat> previous_, current_;
    std::optional<CameraIntrinsics> intrinsics_;
    long frame_ = 0;
    bool lostNow_ = false;
    bool detected_ = false;
    cv::Mat mask_;
    std::vector<Detection> detections_;
};

}  // namespace engine
