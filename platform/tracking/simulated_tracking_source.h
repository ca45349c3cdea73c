// A tracking source driven by a script: tests and the runner set a target's status by name.
//
// A status set for a name that no target carries yet is kept and applied once a target of that
// name is declared (a script step may run before the content scene is up). Each status takes
// effect at the next poll, in the order set. While a target is found the source reports it
// every frame at its home pose, so the content stays where it was placed even as the camera
// turns; a lost target gets no pose.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tracking/tracking_source.h"

namespace engine {

class SimulatedTrackingSource final : public TrackingSource {
public:
    void setStatus(std::string_view target, TrackingStatus status);
    // The status last reported for `target`; no pose for a name it does not know.
    [[nodiscard]] TrackingStatus status(std::string_view target) const;
    [[nodiscard]] const std::vector<TargetDescription>& targets() const { return targets_; }

    void setTargets(const std::vector<TargetDescription>& targets) override;
    void poll(const TrackingFrame& frame, std::vector<TrackingReport>& out) override;

private:
    struct Pending {
        std::string name;
        TrackingStatus status;
    };
    [[nodiscard]] std::optional<std::size_t> indexOf(std::string_view name) const;

    std::vector<TargetDescription> targets_;
    std::vector<TrackingStatus> statuses_;
    std::vector<Pending> pending_;
};

}  // namespace engine
