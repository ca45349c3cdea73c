#include "platform/tracking/simulated_tracking_source.h"

namespace engine {

void SimulatedTrackingSource::setStatus(std::string_view target, TrackingStatus status) {
    pending_.push_back({std::string(target), status});
}

TrackingStatus SimulatedTrackingSource::status(std::string_view target) const {
    if (auto i = indexOf(target)) return statuses_[*i];
    return TrackingStatus::noPose;
}

std::optional<std::size_t> SimulatedTrackingSource::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].name == name) return i;
    return std::nullopt;
}

void SimulatedTrackingSource::setTargets(const std::vector<TargetDescription>& targets) {
    // A target that keeps its name keeps its status: re-association does not move the page.
    std::vector<TrackingStatus> statuses(targets.size(), TrackingStatus::noPose);
    for (std::size_t i = 0; i < targets.size(); ++i)
        if (auto old = indexOf(targets[i].name)) statuses[i] = statuses_[*old];
    targets_ = targets;
    statuses_ = std::move(statuses);
    // A newly declared target that was already found reports that at the next poll.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (statuses_[i] != TrackingStatus::noPose) {
            pending_.insert(pending_.begin(), {targets_[i].name, statuses_[i]});
            statuses_[i] = TrackingStatus::noPose;
        }
}

void SimulatedTrackingSource::poll(const TrackingFrame& frame, std::vector<TrackingReport>& out) {
    const Mat4 toCamera = glm::inverse(frame.cameraWorld);
    // Status changes first, in the order they were set; those for unknown names wait.
    std::size_t kept = 0;
    for (std::size_t p = 0; p < pending_.size(); ++p) {
        auto index = indexOf(pending_[p].name);
        if (!index) {
            if (kept != p) pending_[kept] = std::move(pending_[p]);
            ++kept;
            continue;
        }
        statuses_[*index] = pending_[p].status;
        TrackingReport report{*index, pending_[p].status, false, Mat4(1.0f)};
        if (countsAsFound(report.status)) {
            report.hasPose = true;
            report.poseInCamera = toCamera * targets_[*index].homeWorld;
        }
        out.push_back(report);
    }
    pending_.resize(kept);
    // Then the poses of the targets in view, so they stay put while the camera turns.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (countsAsFound(statuses_[i]))
            out.push_back({i, statuses_[i], true, toCamera * targets_[i].homeWorld});
}

}  // namespace engine
