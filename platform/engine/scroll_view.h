// A scroll view: a viewport rectangle and the content rectangle inside it that scrolls, moved by
// a finger's drag, with a short glide after the finger leaves, and by the mouse wheel.
//
// The content is anchored and pivoted at its top-left corner, so at anchoredPosition (0, 0) its
// top-left corner lies on the viewport's: the rest position, where a page starts. Scrolling
// moves the content up (y grows) to bring what lies below into view, and left (x shrinks) to
// bring what lies to the right, never further than the content reaches past the viewport; a
// content that fits does not move. Only the axes that are switched on scroll.
//
// The viewport is the view's own rectangle or that of a child of its object, and the content
// lies below it; what lies below the viewport shows, and takes presses, only inside it
// (ui_layout.h).
//
// What moves it, in the order of a frame:
//   input phase (the UI pointer, ui_pointer.h): beginDrag() once a press on the view has moved
//     past the event system's drag threshold; then dragBy() in every frame the finger stays
//     down, with its movement since the frame before in the content's units (zero while it
//     rests), so the content follows the finger; endDrag() in the frame it leaves. The view
//     estimates the finger's speed, eased over the last few hundredths of a second, so a finger
//     that rests before it leaves leaves no speed. scrollWheel() moves the content at once.
//   per-frame phase (everyFrame): after endDrag the content glides on from that speed, by the
//     host's delta (a stopped game clock does not hold a menu), losing all but
//     glideKeptPerSecond of its speed each second. The glide stops at either end of the range,
//     without overshoot, once its speed falls below minGlideSpeed, on a new drag or wheel turn,
//     and when the view goes out of effect.
// Anything else that moves the content (a page shown again is put back at its top) takes
// precedence: the view sees the content where it did not put it and drops its speed, so a
// glide never carries a reset page away from its top.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace engine {

class ScrollView final : public Component {
public:
    // Content units one turn of the wheel moves the content by.
    static constexpr float wheelStep = 120.0f;
    // The share of its speed a glide keeps after one second.
    static constexpr float glideKeptPerSecond = 0.05f;
    // Content units per second below which a glide ends.
    static constexpr float minGlideSpeed = 50.0f;
    // Seconds over which the drag's speed estimate follows the finger.
    static constexpr float speedEasingSeconds = 0.04f;

    Ref<UiRect> viewport;
    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;

    // How far the content reaches past the viewport along each axis; 0 where it fits. Throws
    // MissingObjectError when the viewport or the content is gone.
    [[nodiscard]] Vec2 scrollRange() const;
    // Moves the content by `delta` content units along the axes that scroll, kept within the
    // range.
    void scrollBy(Vec2 delta);
    // Where the content stands in its range along each axis, 0 at rest to 1 at the far end
    // (0 where the content fits).
    [[nodiscard]] Vec2 normalizedPosition() const;

    void beginDrag();
    void dragBy(Vec2 delta);
    void endDrag();
    // `turns` of the wheel, > 0 away from the user: towards the content's top (or its left, for
    // a view that scrolls only sideways).
    void scrollWheel(float turns);
    // Ends a glide where the content stands.
    void stop() { velocity_ = Vec2(0.0f); }

    [[nodiscard]] bool dragging() const { return dragging_; }
    // Content units per second: the drag's estimate while dragging, the glide's speed after.
    [[nodiscard]] Vec2 velocity() const { return velocity_; }
    // Dragged or gliding.
    [[nodiscard]] bool moving() const { return dragging_ || velocity_ != Vec2(0.0f); }

protected:
    void everyFrame() override;
    void onDisabled() override;

private:
    // Drops the speed when the content is not where this view last put it.
    void noticeOutsideMove();

    Vec2 velocity_{0.0f};
    bool dragging_ = false;
    bool placed_ = false;
    Vec2 placedAt_{0.0f};
};

}  // namespace engine
