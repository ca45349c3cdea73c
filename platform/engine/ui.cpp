/*
 * Works out UI rectangle sizes, runs the alpha cross-fade and keeps a slider's value in its range.
 * A size request goes from rectSize() to parentSize(), which asks the next rectangle above for its
 * own rectSize(), so the climb ends at a bare layer root or at the screen, and nothing is cached.
 * A fade is shared by crossFadeAlpha(), its routine and onDisabled() through fadeAlpha_ and
 * fadeTarget_. The slider's range setters all end in setValue(), which is where listeners are
 * called.
 */
#include "platform/engine/ui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_layer.h"

namespace engine {

Vec2 UiRect::parentSize() const {
    if (!attached()) return Vec2(0.0f);
    const AppFacts& facts = engine().facts();
    const Vec2 screen(static_cast<float>(facts.screenWidth), static_cast<float>(facts.screenHeight));
    // The UiRect test comes first, so an object that has both a UiRect and a UiLayer answers with
    // its rectangle. For a bare layer root, a 1920x1080 screen at factor 2 gives 960x540.
    for (const SceneObject* p = object().parent(); p; p = p->parent()) {
        if (const UiRect* r = p->getComponent<UiRect>()) return r->rectSize();
        if (p->getComponent<UiLayer>()) {
            const UiLayerScaler* scaler = p->getComponent<UiLayerScaler>();
            return scaler && scaler->enabled() ? screen / scaler->scaleFactor(facts.screenWidth, facts.screenHeight, facts.screenDpi)
                                               : screen;
        }
    }
    return screen;
}

UiRectValues UiRect::arranged() const {
    if (attached()) {
        const AppFacts& facts = engine().facts();
        // The comparison is strict, so a square screen keeps the portrait values.
        if (facts.screenWidth > facts.screenHeight)
            if (const auto* landscape = object().getComponent<UiLandscapeRect>(); landscape && landscape->enabled())
                return *landscape;
    }
    return {anchoredPosition, sizeDelta, anchorMin, anchorMax, pivot};
}

Vec4 UiRect::localRect() const {
    const Vec2 size = rectSize();
    const Vec2 p = arranged().pivot;
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

void UiRect::setSizeWithCurrentAnchors(Axis axis, float size) {
    const auto i = static_cast<int>(axis);
    const Vec2 parent = parentSize();
    // Solves the rectSize() formula for sizeDelta: with anchors 0 and 1 in a parent 300 wide, a
    // size of 200 stores -100.
    sizeDelta[i] = size - (anchorMax[i] - anchorMin[i]) * parent[i];
}

void UiGraphic::crossFadeAlpha(float target, float duration, bool ignoreTimeScale) {
    // The old routine has to stop before fadeTarget_ changes, or two routines would write
    // fadeAlpha_ in the same frame.
    stopRoutine(fading_);
    fading_ = {};
    fadeTarget_ = target;
    if (duration <= 0.0f || !isActiveAndEnabled()) {
        fadeAlpha_ = target;
        return;
    }
    fading_ = startRoutine(fade(fadeAlpha_, duration, ignoreTimeScale));
}

Routine UiGraphic::fade(float from, float duration, bool ignoreTimeScale) {
    // Runs on this graphic, so it ends before the graphic goes.
    float elapsed = 0.0f;
    for (;;) {
        const FrameTime now = co_await nextFrame();
        elapsed += ignoreTimeScale ? engine().unscaledDelta() : now.delta;
        // Tested before interpolating, so a long frame cannot carry the alpha past its target.
        if (elapsed >= duration) {
            fadeAlpha_ = fadeTarget_;
            co_return;
        }
        fadeAlpha_ = from + (fadeTarget_ - from) * (elapsed / duration);
    }
}

// With no fade under way the two values are already equal, so this changes nothing.
void UiGraphic::onDisabled() { fadeAlpha_ = fadeTarget_; }

float Slider::constrained(float v) const {
    // Returning the current value makes setValue() see no change, so NaN is never stored and no
    // listener hears of it.
    if (std::isnan(v)) return value_;
    // A reversed range is read as the range between the two ends.
    const float lo = std::min(minValue_, maxValue_);
    const float hi = std::max(minValue_, maxValue_);
    float out = std::clamp(v, lo, hi);
    if (wholeNumbers_) out = std::round(out);
    return out;
}

float Slider::normalizedValue() const {
    // Avoids dividing by zero. A reversed range needs no special case: from 10 to 0, a value of 8
    // gives -2 / -10 = 0.2.
    if (maxValue_ == minValue_) return 0.0f;
    return (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::setValue(float v) {
    const float next = constrained(v);
    // Also ends the recursion when a listener sets the value that is already in place.
    if (next == value_) return;
    value_ = next;
    // A listener added during the call takes effect from the next change on; once the list is
    // cleared during the call, no listener of the old list runs.
    const std::size_t n = listeners_.size();
    const std::uint64_t removals = removals_;
    for (std::size_t i = 0; i < n && removals == removals_; ++i) {
        const std::shared_ptr<const Listener> listener = listeners_[i];
        // value_ is read afresh for each call, so if one listener changes the value, those after
        // it get the newer one.
        if (*listener) (*listener)(value_);
    }
}

// The ends may be set in either order, but listeners can hear a value in between: from 0..1 at 0,
// a minimum of 50 gives 1, and a maximum of 100 then gives 50.
void Slider::setMinValue(float v) {
    minValue_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
}

void Slider::setWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    setValue(value_);
}

}  // namespace engine
