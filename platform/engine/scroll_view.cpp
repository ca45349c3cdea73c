/*
 * Drag, wheel and glide all move the content through scrollBy, which clamps the position and
 * records it in placedAt_. Their methods call noticeOutsideMove before moving, since scrollBy
 * overwrites the record it compares with. dragBy turns the movement achieved into velocity_, which
 * everyFrame spends once endDrag has cleared dragging_.
 */
#include "platform/engine/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace engine {

Vec2 ScrollView::scrollRange() const {
    const Vec2 shown = viewport.require().rectSize();
    const Vec2 whole = content.require().rectSize();
    return glm::max(whole - shown, Vec2(0.0f));
}

void ScrollView::scrollBy(Vec2 delta) {
    UiRect& rect = content.require();
    const Vec2 range = scrollRange();
    Vec2 p = rect.anchoredPosition;
    // Even a zero delta pulls an out-of-range position back on a scrolling axis. With range.y 300,
    // y 280 plus 50 stops at 300.
    if (horizontal) p.x = std::clamp(p.x + delta.x, -range.x, 0.0f);
    if (vertical) p.y = std::clamp(p.y + delta.y, 0.0f, range.y);
    rect.anchoredPosition = p;
    placed_ = true;
    placedAt_ = p;
}

Vec2 ScrollView::normalizedPosition() const {
    const Vec2 range = scrollRange();
    const Vec2 p = content.require().anchoredPosition;
    return {range.x > 0.0f ? -p.x / range.x : 0.0f, range.y > 0.0f ? p.y / range.y : 0.0f};
}

void ScrollView::noticeOutsideMove() {
    const UiRect* rect = content.get();
    // Before the first scrollBy placedAt_ holds no real position, so nothing is compared.
    if (!rect || !placed_ || rect->anchoredPosition == placedAt_) return;
    velocity_ = Vec2(0.0f);
    placedAt_ = rect->anchoredPosition;
}

void ScrollView::beginDrag() {
    noticeOutsideMove();
    dragging_ = true;
    velocity_ = Vec2(0.0f);
}

void ScrollView::dragBy(Vec2 delta) {
    if (!dragging_) return;
    noticeOutsideMove();
    const Vec2 before = content.require().anchoredPosition;
    scrollBy(delta);
    const Vec2 moved = content.require().anchoredPosition - before;
    const float dt = engine().unscaledDelta();
    if (dt <= 0.0f) return;
    // Exponential easing keeps the estimate independent of frame rate: a dt of 0.04 closes about
    // 63% of the gap. Movement is measured after clamping, so pushing against an end builds no
    // speed.
    const float follow = 1.0f - std::exp(-dt / speedEasingSeconds);
    velocity_ += (moved / dt - velocity_) * follow;
}

void ScrollView::endDrag() {
    if (!dragging_) return;
    dragging_ = false;
    noticeOutsideMove();
    if (glm::length(velocity_) < minGlideSpeed) velocity_ = Vec2(0.0f);
}

void ScrollView::scrollWheel(float turns) {
    if (turns == 0.0f) return;
    noticeOutsideMove();
    velocity_ = Vec2(0.0f);
    // One positive turn gives -120: y falls towards 0, or x rises towards 0 when only sideways.
    const float step = -turns * wheelStep;
    scrollBy(vertical ? Vec2(0.0f, step) : Vec2(-step, 0.0f));
}

void ScrollView::everyFrame() {
    noticeOutsideMove();
    if (dragging_ || velocity_ == Vec2(0.0f) || !content || !viewport) return;
    const float dt = engine().unscaledDelta();
    if (dt <= 0.0f) return;
    const Vec2 step = velocity_ * dt;
    const Vec2 before = content->anchoredPosition;
    scrollBy(step);
    const Vec2 moved = content->anchoredPosition - before;
    // An axis that could not go the whole step has reached an end of its range.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(moved[axis]) + 1e-3f < std::abs(step[axis])) velocity_[axis] = 0.0f;
    // Two frames of 0.5 s keep about 0.22 each, together the same 0.05 as one second.
    velocity_ *= std::pow(glideKeptPerSecond, dt);
    if (glm::length(velocity_) < minGlideSpeed) velocity_ = Vec2(0.0f);
}

void ScrollView::onDisabled() {
    dragging_ = false;
    velocity_ = Vec2(0.0f);
}

}  // namespace engine
