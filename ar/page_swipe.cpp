#include "ar/page_swipe.h"

#include <algorithm>
#include <cmath>

#include "ar/annotated_scene.h"
#include "ar/book_mode.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/scenes_by_page.h"
#include "ar/stored_option.h"
#include "motion/auto_motion.h"
#include "navigation/camera_navigator.h"
#include "platform/engine/input.h"

namespace ar {

void PageSwipe::onCreated() {
    instance = this;
    on_ = storedOption(engine().settings(), optionKey, false);
}

void PageSwipe::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

std::vector<CustomTrackableEventHandler*> PageSwipe::pages() const {
    std::vector<CustomTrackableEventHandler*> out;
    if (const MainScript* picker = MainScript::instance.get())
        for (const PageScenes& page : scenesByPage(*picker))
            if (CustomTrackableEventHandler* handler = page.handler.get()) out.push_back(handler);
    return out;
}

void PageSwipe::go(int step) {
    const std::vector<CustomTrackableEventHandler*> book = pages();
    const int to = at_ + step;
    if (at_ < 0 || to < 0 || to >= static_cast<int>(book.size()) || at_ >= static_cast<int>(book.size())) return;
    const engine::Vec3 by = book[static_cast<std::size_t>(to)]->transform().position() -
                            book[static_cast<std::size_t>(at_)]->transform().position();
    at_ = to;
    stopAllRoutines();
    startRoutine(motion::AutoMotion::MoveTo(transform(), transform().position() + by, moveSeconds,
                                            motion::EaseType::CubeOut, nullptr));
}

void PageSwipe::everyFrame() {
    auto* navigator = getComponent<navigation::CameraNavigator>();
    if (!navigator) return;
    if (!contentRead_) {
        contentRead_ = true;
        contentNavigation_ = navigator->naviagtionEnabled;
    }
    if (!BookMode::inForce()) {
        if (inBook_) {
            inBook_ = false;
            touching_ = false;
            stopAllRoutines();
            navigator->naviagtionEnabled = contentNavigation_;
        }
        return;
    }
    if (!inBook_) {
        inBook_ = true;
        const std::vector<CustomTrackableEventHandler*> book = pages();
        at_ = 0;
        float nearest = INFINITY;
        for (std::size_t i = 0; i < book.size(); ++i) {
            const engine::Vec3 d = book[i]->transform().position() - transform().position();
            const float across = std::abs(d.x);
            if (across < nearest) {
                nearest = across;
                at_ = static_cast<int>(i);
            }
        }
    }
    navigator->naviagtionEnabled = on_;
    if (on_) {
        touching_ = false;
        return;
    }
    const engine::InputSnapshot* input = engine::inputSnapshotOf(engine());
    if (!input || input->touchCount() != 1) {
        if (!input || input->touchCount() > 1) touching_ = false;
        return;
    }
    const engine::Touch& finger = input->touch(0);
    if (finger.phase == engine::TouchPhase::began) {
        touching_ = true;
        downAt_ = finger.position;
    } else if (finger.phase == engine::TouchPhase::ended && touching_) {
        touching_ = false;
        const engine::Vec2 d = finger.position - downAt_;
        if (std::abs(d.x) >= swipePixels && std::abs(d.x) > std::abs(d.y)) go(d.x < 0.0f ? 1 : -1);
    }
}

}  // namespace ar
