// BookMode: the book without the camera (the mode flag AppSettings::nonAR). It lies on the
// navigator's camera, which then shows the pages where they lie in the scene, as on a table.
//
// Entering the mode (the flag seen true, also on the first frame of an app that was left in
// it): this camera is enabled and the AR camera's disabled; unless the intro holds the tag,
// this camera takes "MainCamera" from the AR camera, so the picker and the view centre use its
// view; the instruction panel fades out; every page's content is shown and tappable as if it
// were found, and counts as found (CustomTrackableEventHandler::showInBook). While the mode is
// on the handlers hold the tracking reports back: no found or lost lines, TrackableCount as it
// was. Leaving it (the flag seen false): every open scene closes, the AR camera is enabled and
// tagged "MainCamera" again (unless the intro holds the tag), this camera is disabled, and
// every page reports its target's current status again as at registration (the counter from
// its starting value, so it ends at the number of targets in view).
//
// The flag is watched every frame (a per-frame hook), so a switch acts on the next frame.
#pragma once

#include "platform/engine.h"

namespace ar {

class BookMode final : public engine::Component {
public:
    static inline engine::Ref<BookMode> instance;

    // Whether the mode is in force here (entered and not yet left).
    [[nodiscard]] bool on() const { return on_; }
    // True while a book mode is in force in the scene.
    [[nodiscard]] static bool inForce() {
        const BookMode* b = instance.get();
        return b && b->on_;
    }

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    void enter();
    void leave();

    bool on_ = false;
};

}  // namespace ar
