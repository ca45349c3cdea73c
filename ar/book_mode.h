// BookMode: the book without the camera (the mode flag AppSettings::nonAR). It lies on the
// navigator's camera, which then looks down on the pages laid out as on a table (page_table.h).
//
// Entering the mode (the flag seen true, also on the first frame of an app that was left in
// it): this camera is enabled and the AR camera's disabled; unless the intro holds the tag,
// this camera takes "MainCamera" from the AR camera, so the picker and the view centre use its
// view; the instruction panel fades out; every page's content is shown and tappable as if it
// were found, and counts as found (CustomTrackableEventHandler::showInBook). The pages, in page
// order (the picker's, then any page without a scene), leave their AR poses for the table and
// hold them there whatever the tracking reports (ImageTarget::posesHeld); this camera draws
// every page's printed picture under its content (Camera::showsPrintedPages) and moves to the
// reading view of the first page, which also becomes the navigator's start pose (its reset).
// While the mode is on the handlers hold the tracking reports back: no found or lost lines,
// TrackableCount as it was. Leaving it (the flag seen false): every open scene closes, the
// pages return to the poses they had, this camera to its pose and the navigator to its start
// pose, this camera shows no pages, the AR camera is enabled and tagged "MainCamera" again
// (unless the intro holds the tag), this camera is disabled, and every page reports its
// target's current status again as at registration (the counter from its starting value, so
// it ends at the number of targets in view).
//
// The flag is watched every frame (a per-frame hook), so a switch acts on the next frame.
#pragma once

#include <vector>

#include "ar/page_table.h"
#include "platform/engine.h"

namespace ar {

class CustomTrackableEventHandler;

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

    // The pages in page order: those of the picker's scenes, then those of no scene.
    [[nodiscard]] std::vector<CustomTrackableEventHandler*> pages() const;
    // Where page `index` of pages() lies on the table, and the camera pose that reads it through
    // this object's camera as its viewport now is.
    [[nodiscard]] page_table::Pose pageOnTable(int index) const;
    [[nodiscard]] page_table::Pose readingView(int index) const;

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    void enter();
    void leave();
    [[nodiscard]] float pageWidth() const;

    struct HeldPage {
        engine::Ref<engine::SceneObject> page;
        engine::Vec3 position{0.0f};
        engine::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    bool on_ = false;
    // What the mode changed, to give back when it ends.
    std::vector<HeldPage> heldPages_;
    page_table::Pose cameraBefore_;
    page_table::Pose navigatorStartBefore_;
};

}  // namespace ar
