/*
 * Events are only noted as they arrive, in the finger list and the pending mouse flags; fill()
 * turns them into a frame. It takes the fingers first, the mouse second and the pointer position
 * last, because the primary finger may move that position. A finger passes from waiting to down to
 * gone, at most one stage per fill. The pointer flags are merged with or and not cleared here, so
 * `into` must come in with them false.
 */
#include "platform/engine/touch_tracker.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {
// Frame times add up float deltas; a tap exactly tapSeconds later must still count.
constexpr double timeSlack = 1e-6;
}  // namespace

// Skips entries already marked as leaving, so an id may be listed twice: the old touch on its way
// out and a new one waiting behind it.
TouchTracker::Finger* TouchTracker::listed(int fingerId) {
    for (int i = fingerCount_ - 1; i >= 0; --i) {
        Finger& f = fingers_[static_cast<std::size_t>(i)];
        if (f.id == fingerId && f.leaving == Leaving::no) return &f;
    }
    return nullptr;
}

// The limit counts fingers that have left but are not yet reported, so a lifted finger holds its
// slot until the fill that ends it.
void TouchTracker::fingerDown(int fingerId, Vec2 position) {
    if (listed(fingerId) || fingerCount_ >= InputSnapshot::maxTouches) return;
    Finger& f = fingers_[static_cast<std::size_t>(fingerCount_++)];
    f = Finger{};
    f.id = fingerId;
    f.position = position;
}

void TouchTracker::fingerMove(int fingerId, Vec2 position) {
    if (Finger* f = listed(fingerId)) f->position = position;
}

void TouchTracker::fingerUp(int fingerId) { leave(fingerId, Leaving::up); }
void TouchTracker::fingerCancel(int fingerId) { leave(fingerId, Leaving::cancel); }

// Only marks the entry. A finger still waiting keeps its mark through its began frame, and the
// next fill ends it.
void TouchTracker::leave(int fingerId, Leaving how) {
    if (Finger* f = listed(fingerId)) f->leaving = how;
}

void TouchTracker::mouseDown(Vec2 position) {
    pointerPosition_ = position;
    mouseDownPending_ = true;
}

void TouchTracker::mouseMove(Vec2 position) { pointerPosition_ = position; }

void TouchTracker::mouseUp(Vec2 position) {
    pointerPosition_ = position;
    mouseUpPending_ = true;
}

int TouchTracker::tapCountAt(Vec2 position, double time) const {
    const bool follows = lastEnd_.valid && time - lastEnd_.time <= tapSeconds + timeSlack &&
                         glm::distance(position, lastEnd_.position) <= tapPixels;
    return follows ? lastEnd_.tapCount + 1 : 1;
}

void TouchTracker::fill(InputSnapshot& into, double time) {
    fillFingers(into, time);
    fillMouse(into);
    into.pointerPosition = pointerPosition_;
}

void TouchTracker::fillFingers(InputSnapshot& into, double time) {
    bool anyDown = false;
    // Taken before the loop, so a finger that ends in this very fill still counts as down and one
    // beginning beside it does not become primary.
    for (int i = 0; i < fingerCount_; ++i) anyDown = anyDown || fingers_[static_cast<std::size_t>(i)].stage == Stage::down;

    for (int i = 0; i < fingerCount_; ++i) {
        Finger& f = fingers_[static_cast<std::size_t>(i)];
        Touch touch;
        touch.fingerId = f.id;
        touch.position = f.position;
        if (f.stage == Stage::waiting) {
            // A finger that came down again before its last touch was reported as ended waits
            // for the frame after that one.
            bool earlier = false;
            for (int j = 0; j < i; ++j) earlier = earlier || fingers_[static_cast<std::size_t>(j)].id == f.id;
            if (earlier) continue;
            f.stage = Stage::down;
            f.reported = f.position;
            f.tapCount = tapCountAt(f.position, time);
            if (!anyDown) {
                f.primary = true;
                anyDown = true;
                into.pointerPressed = true;
            }
            touch.phase = TouchPhase::began;
        } else {
            touch.deltaPosition = f.position - f.reported;
            // Adds up the path between fills, not the distance from the start: 30 pixels out and
            // 30 back make 60, which is no tap.
            f.travelled += glm::length(touch.deltaPosition);
            f.reported = f.position;
            if (f.leaving == Leaving::no) {
                touch.phase = touch.deltaPosition == Vec2(0.0f) ? TouchPhase::stationary : TouchPhase::moved;
            } else {
                const bool up = f.leaving == Leaving::up;
                touch.phase = up ? TouchPhase::ended : TouchPhase::cancelled;
                f.stage = Stage::gone;
                // A cancel overwrites the record too, with valid false, which breaks a running tap
                // count.
                lastEnd_ = {up && f.travelled < tapPixels, time, f.position, f.tapCount};
                if (f.primary && up) into.pointerReleased = true;
            }
        }
        touch.tapCount = f.tapCount;
        if (f.primary) {
            pointerPosition_ = f.position;
            into.pointerHeld = into.pointerHeld || f.stage == Stage::down;
        }
        into.addTouch(touch);
    }

    // Closing the gaps waits until the loop is over, since the search for an earlier entry must
    // still find one that has just gone. The order is kept because that search relies on it.
    int write = 0;
    for (int i = 0; i < fingerCount_; ++i)
        if (fingers_[static_cast<std::size_t>(i)].stage != Stage::gone)
            fingers_[static_cast<std::size_t>(write++)] = fingers_[static_cast<std::size_t>(i)];
    fingerCount_ = write;
}

void TouchTracker::fillMouse(InputSnapshot& into) {
    bool pressed = false;
    if (mouseDownPending_) {
        mouseDownPending_ = false;
        // A press while the button is already held is not reported again.
        pressed = !mouseHeld_;
        mouseHeld_ = true;
    }
    // A release that came with this frame's press shows in the next frame.
    if (mouseUpPending_ && !pressed) {
        mouseUpPending_ = false;
        into.pointerReleased = into.pointerReleased || mouseHeld_;
        mouseHeld_ = false;
    }
    into.pointerPressed = into.pointerPressed || pressed;
    into.pointerHeld = into.pointerHeld || mouseHeld_;
}

}  // namespace engine
