/*
 * Follows the book mode frame by frame: inBook_ remembers what the last frame saw, so entering and
 * leaving the book are each handled once, while the frames between set the navigator's switch and
 * read the finger. at_ is picked on entry and afterwards changed only by go, which also records
 * aspect_ and movingFor_ so that the check for a reshaped view stays quiet until the move has run
 * out.
 */
#include "ar/page_swipe.h"

#include <algorithm>
#include <cmath>

#include "ar/book_mode.h"
#include "ar/custom_trackable_event_handler.h"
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

// Width over height, taken from the projection's two diagonal terms: 1.0 and 2.0 give 2.0. Zero
// means no camera or no usable projection.
float PageSwipe::viewAspect() const {
    const auto* camera = getComponent<engine::Camera>();
    if (!camera) return 0.0f;
    const engine::Mat4 p = camera->projectionMatrix();
    return p[0][0] != 0.0f ? p[1][1] / p[0][0] : 0.0f;
}

// at_ takes the new page before the camera arrives, so a second swipe during a move counts on from
// the page aimed at. The old routines are stopped first, or two moves would write the same
// transform. An empty book fails the range test.
void PageSwipe::go(int step) {
    const BookMode* book = getComponent<BookMode>();
    if (!book) return;
    const int count = static_cast<int>(book->pages().size());
    const int to = at_ + step;
    if (at_ < 0 || at_ >= count || to < 0 || to >= count) return;
    const page_table::Pose view = book->readingView(to);
    at_ = to;
    aspect_ = viewAspect();
    movingFor_ = moveSeconds;
    stopAllRoutines();
    startRoutine(motion::AutoMotion::MoveTo(transform(), view.position, moveSeconds, motion::EaseType::CubeOut, nullptr));
    startRoutine(motion::AutoMotion::RotateTo(transform(), view.rotation, moveSeconds, motion::EaseType::CubeOut, nullptr));
}

void PageSwipe::everyFrame() {
    auto* navigator = getComponent<navigation::CameraNavigator>();
    if (!navigator) return;
    if (!contentRead_) {
        contentRead_ = true;
        // Read once, before the first write to the switch below; read later it could be this
        // component's own value.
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
    const BookMode* book = getComponent<BookMode>();
    if (!inBook_) {
        inBook_ = true;
        at_ = 0;
        float nearest = INFINITY;
        const std::vector<CustomTrackableEventHandler*> pages = book ? book->pages() : std::vector<CustomTrackableEventHandler*>{};
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const float across = std::abs(pages[i]->transform().position().x - transform().position().x);
            // Strictly nearer, so of two pages equally far the earlier one wins.
            if (across < nearest) {
                nearest = across;
                at_ = static_cast<int>(i);
            }
        }
        aspect_ = viewAspect();
        movingFor_ = 0.0f;
    }
    navigator->naviagtionEnabled = on_;
    if (on_) {
        // Drops a touch begun while swiping was off, so its end is not taken for a swipe later.
        touching_ = false;
        return;
    }
    // A view of a new shape reads the same page afresh once no move is under way.
    movingFor_ = std::max(movingFor_ - engine().time().delta, 0.0f);
    if (const float aspect = viewAspect(); book && movingFor_ <= 0.0f && aspect != aspect_) {
        aspect_ = aspect;
        const page_table::Pose view = book->readingView(at_);
        transform().setPosition(view.position);
        transform().setRotation(view.rotation);
    }
    const engine::InputSnapshot* input = engine::inputSnapshotOf(engine());
    if (!input || input->touchCount() != 1) {
        // A second finger cancels the swipe for good: the finger left over is past its began
        // phase.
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
        // A drag of (-120, 40) goes to the next page; (90, -95) is more up or down than across and
        // does nothing.
        if (std::abs(d.x) >= swipePixels && std::abs(d.x) > std::abs(d.y)) go(d.x < 0.0f ? 1 : -1);
    }
}

}  // namespace ar
