/*
 * Finds what the view centre lies on and decides frame by frame whether a scene opens by itself.
 * step compares the picker's open scene with the one kept from the frame before, which is how it
 * notices a close, and then runs two timers, one for the following scene and one for the rest. It
 * relies on one call per frame with that frame's delta.
 */
#include "ar/view_centre_rest.h"

#include "ar/annotated_scene.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/ui_handler.h"
#include "platform/engine/physics.h"
#include "platform/tracking/tracking_source.h"
#include "shell/app_settings.h"

namespace ar {

namespace {

CustomTrackableEventHandler* pageOf(const engine::SceneObject& o) { return o.componentInParent<CustomTrackableEventHandler>(); }

bool found(const CustomTrackableEventHandler* page) { return page && engine::countsAsFound(page->newStatus()); }

}  // namespace

UnderViewCentre underViewCentre(engine::Engine& engine, const engine::Transform& centre) {
    engine::RaycastHit hit;
    if (!engine::sphereCast(engine, centre.position(), cursor::sphereRadius, centre.forward(), hit, cursor::maxDistance))
        return {};
    return {hit.object().componentInParent<AnnotatedScene>(), pageOf(hit.object())};
}

void ViewCentreRest::forget() {
    resting_.reset();
    restFor_ = 0.0f;
    restSpent_ = false;
    // A close that happens before the next step then brings no following scene.
    wasOpen_.reset();
    next_.reset();
    nextPage_.reset();
    nextIn_ = 0.0f;
}

void ViewCentreRest::step(MainScript& picker, const UnderViewCentre& under, float delta, SceneChoice& choice) {
    const UIHandler* ui = UIHandler::instance.get();
    const bool blocked = shell::AppSettings::MenuOpened || (ui && ui->IntroOPened);
    AnnotatedScene* current = picker.currentScene.get();
    AnnotatedScene* open = current && current->isOpened ? current : nullptr;

    // A scene that closed itself: the one that follows it, a little later.
    if (AnnotatedScene* was = wasOpen_.get(); was && !open && was == current) {
        CustomTrackableEventHandler* page = pageOf(was->object());
        if (found(page)) {
            next_ = choice.afterClose(*was, *page);
            nextPage_ = page;
            nextIn_ = nextSeconds;
        }
    }
    wasOpen_ = open;

    if (AnnotatedScene* next = next_.get()) {
        nextIn_ -= delta;
        if (nextIn_ <= 0.0f) {
            const CustomTrackableEventHandler* page = nextPage_.get();
            // Cleared before the conditions are checked, so the following scene has a single
            // chance: if the menu is open at that moment, it is dropped and not put off.
            next_.reset();
            nextPage_.reset();
            if (!open && !blocked && found(page) && under.page == page) {
                picker.openScene(*next);
                open = next;
                wasOpen_ = next;
            }
        }
    }

    // The rest of the view centre on what it lies on.
    AnnotatedScene* named = choice.afterRest(under);
    if (named != resting_.get()) {
        resting_ = named;
        restFor_ = 0.0f;
        restSpent_ = false;
    }
    if (open) {
        restFor_ = 0.0f;
        // Holds however the scene was opened, by a tap too.
        if (open == named) restSpent_ = true;
        return;
    }
    // These cases restart the time but leave restSpent_ alone; only a change of the named scene,
    // or forget, clears it.
    if (!named || restSpent_ || blocked || !found(pageOf(named->object()))) {
        restFor_ = 0.0f;
        return;
    }
    restFor_ += delta;
    // At 30 frames per second this takes about 45 frames in a row.
    if (restFor_ >= restSeconds) {
        restFor_ = 0.0f;
        restSpent_ = true;
        picker.openScene(*named);
        wasOpen_ = named;
    }
}

}  // namespace ar
