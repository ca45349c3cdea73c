// CustomTrackableEventHandler: one per printed target, on the target's scene object. It turns
// the tracking package's status reports into found and lost: found shows the target's subtree
// and clears its pause flag, lost hides it, sets the flag, brings up the instruction panel when
// no target is left in view and, 5 seconds later, closes the scene that was open on it.
//
// Order of things:
//   creation: TrackableCount = 5; the handler's own AnimationController is made (a component
//     of its own, attached to no object, so it never holds a motion it is given).
//   before the first frame: the package re-associates its trackables, and the handler registers
//     with the target component on its own object, which answers at once with (no pose, its
//     current status). With five targets none of which is in view, the counter stands at 0
//     once all five have registered.
//   every report: found (detected, tracked, extended tracked) or lost (no pose, limited); a
//     change between two found statuses is found again.
//   destroyed: unregisters.
//   the book without the camera (BookMode in force): reports are held back (nothing is
//     logged, counted or shown); showInBook shows the subtree and counts it as found, and
//     reportAgain reports the target's current status as at registration.
//
// TrackableCount is shared by every handler of the process; it is reset only by creating a
// handler. Found and lost each run their steps under one guard: a failure ends the steps
// silently. The counter change of lost happens before its guard.
#pragma once

#include <memory>

#include "motion/animation_controller.h"
#include "platform/engine.h"
#include "platform/tracking.h"

namespace ar {

class CustomTrackableEventHandler : public engine::Component, public engine::TrackableStatusListener {
public:
    static constexpr int startingTrackableCount = 5;
    static constexpr float closeAfterLostSeconds = 5.0f;

    static inline int TrackableCount = startingTrackableCount;

    CustomTrackableEventHandler();
    ~CustomTrackableEventHandler() override;

    void OnTrackableStateChanged(engine::TrackingStatus previousStatus, engine::TrackingStatus newStatus) override;

    // The pause controller shared by the target's scenes and annotations.
    [[nodiscard]] motion::AnimationController& animController() const { return *animController_; }
    [[nodiscard]] engine::TrackingStatus previousStatus() const { return m_PreviousStatus; }
    [[nodiscard]] engine::TrackingStatus newStatus() const { return m_NewStatus; }

    // The book without the camera: the subtree shown, unpaused and tappable, its status
    // "tracked", with no log line and no change of TrackableCount.
    void showInBook();
    // Reports (no pose, the target's current status), as the target does at registration.
    void reportAgain();

protected:
    void onCreated() override;
    void beforeFirstFrame() override;
    void onDestroyed() override;

    virtual void OnTrackingFound();
    virtual void OnTrackingLost();
    engine::Routine trackingLost();

private:
    [[nodiscard]] std::string targetName() const;

    std::unique_ptr<motion::AnimationController> animController_;
    engine::TrackingStatus m_PreviousStatus = engine::TrackingStatus::noPose;
    engine::TrackingStatus m_NewStatus = engine::TrackingStatus::noPose;
    engine::Ref<engine::ImageTarget> target_;
};

}  // namespace ar
