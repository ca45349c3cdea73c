// Turns what the tracker saw in each frame into the package's reports, so that a target's
// status never wanders between found statuses:
//   1. A target seen in a frame is reported tracked, with its pose. The first such report after
//      it was not found is its one status change; later ones only move it.
//   2. A found target not seen in a frame is held: no report, so its content stays where it
//      was last seen, for up to holdSeconds after the frame it was last seen in.
//   3. Past that, it is reported no pose, once, and is not found any more.
// No other status is ever reported. Times are seconds on the clock of the frames (a video's
// own time, or the steady clock for a live camera), never decreasing.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/engine/transform.h"
#include "platform/tracking/tracking_source.h"

namespace engine {

// A target seen in one frame: its page corners in frame pixels (top-left, top-right,
// bottom-right, bottom-left of its image) and its pose in the camera's frame.
struct TargetSighting {
    std::size_t target = 0;
    std::array<Vec2, 4> corners{};
    Mat4 poseInCamera{1.0f};
};

class SightingReporter {
public:
    static constexpr double holdSeconds = 0.5;

    // Forgets every target; all `targetCount` targets start not found.
    void reset(std::size_t targetCount);
    // A frame at `time` in which `seen` were seen (each target at most once).
    void frame(double time, const std::vector<TargetSighting>& seen, std::vector<TrackingReport>& out);
    // No frame came, but time went on to `time`: only holds run out.
    void expire(double time, std::vector<TrackingReport>& out);
    [[nodiscard]] bool found(std::size_t target) const { return target < targets_.size() && targets_[target].found; }

private:
    struct Target {
        bool found = false;
        double lastSeen = 0.0;
    };
    std::vector<Target> targets_;
};

}  // namespace engine
