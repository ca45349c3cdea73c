#include "platform/backends/desktop/tracking/sighting_reports.h"

namespace engine {

namespace {
// Frame times are sums and quotients of doubles; a hold that ends exactly at a frame's time
// must not end one frame early through rounding.
constexpr double timeSlack = 1e-6;
}  // namespace

void SightingReporter::reset(std::size_t targetCount) { targets_.assign(targetCount, Target{}); }

void SightingReporter::frame(double time, const std::vector<TargetSighting>& seen, std::vector<TrackingReport>& out) {
    for (const TargetSighting& s : seen) {
        if (s.target >= targets_.size()) continue;
        targets_[s.target] = {true, time};
        out.push_back({s.target, TrackingStatus::tracked, true, s.poseInCamera});
    }
    expire(time, out);
}

void SightingReporter::expire(double time, std::vector<TrackingReport>& out) {
    for (std::size_t t = 0; t < targets_.size(); ++t) {
        Target& target = targets_[t];
        if (!target.found || time - target.lastSeen <= holdSeconds + timeSlack) continue;
        target.found = false;
        out.push_back({t, TrackingStatus::noPose, false, Mat4(1.0f)});
    }
}

}  // namespace engine
