// AutoPlay: the "play scenes by themselves" option. It lies on the view-centre object, beside
// the view-centre watcher, and opens scenes by the view centre's rest and follow-on
// (ViewCentreRest, restSeconds and nextSeconds), deciding which scene comes next:
//   rest: the scene under the view centre, once the centre has rested on it (a scene of a
//     found page, no scene open, the side menu and the intro closed).
//   next: after a scene closed itself, the next scene of the same page in scene order that is
//     not visited (after it, then from the page's first); with every scene of the page visited
//     nothing follows. It opens if then the view centre is on that page.
// A tap still opens any scene at once; a scene opened here is held by the view centre as any
// other. Turning the option off (setOn) drops a pending next scene and the rest at once; a
// scene already open plays on. While the guided tour is chosen the tour decides the order and
// this option opens nothing (it would open the scene looked at out of the tour's order).
//
// Order of things: creation reads the option from the settings store ("setting_AutoPlay",
// "True" or "False" in any letter case; absent or unreadable: off). Every frame (a per-frame
// hook, after the picker's tap of that frame when the picker was created first) the rest runs;
// nothing is allocated.
#pragma once

#include "ar/view_centre_rest.h"
#include "platform/engine.h"

namespace ar {

class AnnotatedScene;
class CustomTrackableEventHandler;

class AutoPlay final : public engine::Component, private SceneChoice {
public:
    static constexpr const char* optionKey = "setting_AutoPlay";
    static constexpr const char* optionType = "AutoPlay";
    static constexpr float restSeconds = ViewCentreRest::restSeconds;
    static constexpr float nextSeconds = ViewCentreRest::nextSeconds;

    static inline engine::Ref<AutoPlay> instance;

    void setOn(bool on);
    [[nodiscard]] bool on() const { return on_; }

protected:
    void onCreated() override;
    void onDestroyed() override;
    void everyFrame() override;

private:
    AnnotatedScene* afterRest(const UnderViewCentre& under) override;
    AnnotatedScene* afterClose(const AnnotatedScene& closed, const CustomTrackableEventHandler& page) override;

    bool on_ = false;
    ViewCentreRest rest_;
};

}  // namespace ar
