#include "ar/auto_play.h"

#include "ar/annotated_scene.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/stored_option.h"
#include "ar/ui_handler.h"
#include "platform/engine/physics.h"
#include "platform/tracking/tracking_source.h"
#include "shell/app_settings.h"

namespace ar {

namespace {

CustomTrackableEventHandler* pageOf(const engine::SceneObject& o) { return o.componentInParent<CustomTrackableEventHandler>(); }

bool found(const CustomTrackableEventHandler* page) { return page && engine::countsAsFound(page->newStatus()); }

// The next scene of `closed`'s page in the picker's order that is not visited: after it first,
// then from the page's first scene; none when every one is visited.
AnnotatedScene* nextUnvisited(const MainScript& picker, const AnnotatedScene& closed, const CustomTrackableEventHandler* page) {
    const auto& scenes = picker.scenes;
    std::size_t at = scenes.size();
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == &closed) at = i;
    for (std::size_t k = 1; k <= scenes.size(); ++k) {
        AnnotatedScene* s = scenes[(at + k) % scenes.size()].get();
        if (s && s != &closed && !s->visited && pageOf(s->object()) == page) return s;
    }
    return nullptr;
}

}  // namespace

void AutoPlay::onCreated() {
    instance = this;
    on_ = storedOption(engine().settings(), optionKey, false);
}

void AutoPlay::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void AutoPlay::setOn(bool on) {
    on_ = on;
    forget();
}

void AutoPlay::forget() {
    resting_.reset();
    restFor_ = 0.0f;
    restSpent_ = false;
    next_.reset();
    nextPage_.reset();
    nextIn_ = 0.0f;
}

void AutoPlay::everyFrame() {
    MainScript* picker = MainScript::instance.get();
    if (!on_ || !picker || !picker->isActiveAndEnabled()) {
        wasOpen_.reset();
        return forget();
    }
    const float delta = engine().time().delta;
    const UIHandler* ui = UIHandler::instance.get();
    const bool blocked = shell::AppSettings::MenuOpened || (ui && ui->IntroOPened);
    AnnotatedScene* current = picker->currentScene.get();
    AnnotatedScene* open = current && current->isOpened ? current : nullptr;

    engine::RaycastHit hit;
    const bool onSomething = engine::sphereCast(engine(), transform().position(), cursor::sphereRadius,
                                                transform().forward(), hit, cursor::maxDistance);
    AnnotatedScene* under = onSomething ? hit.object().componentInParent<AnnotatedScene>() : nullptr;
    const CustomTrackableEventHandler* pageUnder = onSomething ? pageOf(hit.object()) : nullptr;

    // A scene that closed itself: the next one of its page, a little later.
    if (AnnotatedScene* was = wasOpen_.get(); was && !open && was == current) {
        CustomTrackableEventHandler* page = pageOf(was->object());
        if (found(page)) {
            next_ = nextUnvisited(*picker, *was, page);
            nextPage_ = page;
            nextIn_ = nextSeconds;
        }
    }
    wasOpen_ = open;

    if (AnnotatedScene* next = next_.get()) {
        nextIn_ -= delta;
        if (nextIn_ <= 0.0f) {
            const CustomTrackableEventHandler* page = nextPage_.get();
            next_.reset();
            nextPage_.reset();
            if (!open && !blocked && found(page) && pageUnder == page) {
                picker->openScene(*next);
                open = next;
                wasOpen_ = next;
            }
        }
    }

    // The rest of the view centre on a scene.
    if (under != resting_.get()) {
        resting_ = under;
        restFor_ = 0.0f;
        restSpent_ = false;
    }
    if (open) {
        restFor_ = 0.0f;
        if (open == under) restSpent_ = true;
        return;
    }
    if (!under || restSpent_ || blocked || !found(pageOf(under->object()))) {
        restFor_ = 0.0f;
        return;
    }
    restFor_ += delta;
    if (restFor_ >= restSeconds) {
        restFor_ = 0.0f;
        restSpent_ = true;
        picker->openScene(*under);
        wasOpen_ = under;
    }
}

}  // namespace ar
