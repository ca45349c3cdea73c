// The UI toolkit's data components: UI rectangles and their layout, group faders, graphics
// (images, text labels) and sliders. Plain data that the UI renderer and the input phase read;
// the only behaviour here is layout arithmetic, the graphics' alpha cross-fade and the
// slider's range rule.
//
// Layout of a UI rectangle, along each axis: the anchors are fractions of the parent
// rectangle (the parent object's UiRect, or the screen for a rectangle without one); the
// rectangle's size is sizeDelta plus the span between its anchors; anchoredPosition places its
// pivot relative to the anchor point that the pivot picks between the anchors. Because the
// pivot stays where anchoredPosition puts it, changing the size grows or shrinks the rectangle
// about its pivot.
//
// Two arrangements. A UiRect may carry a UiLandscapeRect beside it: while the screen is wider
// than it is high, the layout (and every size read through the rectangle) takes the landscape
// values in place of the UiRect's own, which stand for portrait. Code that moves or resizes a
// rectangle writes the UiRect's own values, so a rectangle that code moves has no landscape
// arrangement.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/transform.h"

namespace engine {

// The values that place a rectangle in its parent (see the layout rule above).
struct UiRectValues {
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
};

// A rectangle's landscape arrangement (see the layout rule above).
class UiLandscapeRect final : public Component, public UiRectValues {};

class UiRect final : public Component {
public:
    enum class Axis { horizontal = 0, vertical = 1 };

    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};

    // The values in effect: the landscape arrangement's while the screen is wider than high
    // and the object carries one that is enabled; otherwise this rectangle's own.
    [[nodiscard]] UiRectValues arranged() const;

    // Laid-out width and height inside a parent of `parentSize`.
    [[nodiscard]] Vec2 rectSize(Vec2 parentSize) const {
        const UiRectValues v = arranged();
        return v.sizeDelta + (v.anchorMax - v.anchorMin) * parentSize;
    }
    // Laid-out width and height inside the actual parent (see parentSize()).
    [[nodiscard]] Vec2 rectSize() const { return rectSize(parentSize()); }
    // The laid-out size of the nearest UiRect above this one; the canvas of the UI layer in
    // between when a layer root comes first (the screen divided by the layer's scaler factor,
    // as the layout walk places it), or else the screen size (zero when this rectangle is not
    // attached).
    [[nodiscard]] Vec2 parentSize() const;
    // The rectangle in its own pivot space: x, y of the lower left corner, then width, height.
    [[nodiscard]] Vec4 localRect() const;

    // Sets the laid-out size along `axis` to `size` and keeps the anchors and the pivot's
    // position, so the rectangle grows about its pivot.
    void setSizeWithCurrentAnchors(Axis axis, float size);
};

// Fades and gates a whole UI subtree: its alpha multiplies every graphic below it.
class GroupFader final : public Component {
public:
    float alpha = 1.0f;
    // Whether the subtree takes pointer input (and hides what lies behind it from input).
    bool blocksInput = true;
    bool interactable = true;
};

// A UI graphic: something drawn on a UI layer in a colour (each kind has its own `color`). The
// renderer draws it at that colour with the alpha multiplied by fadeAlpha() (and by the alpha
// of its group faders), so a cross-fade and a motion of the colour never write the same value.
//
// The cross-fade. crossFadeAlpha(target, duration, ignoreTimeScale) takes fadeAlpha() from
// where it stands to `target` in a straight line: the value does not move inside the call;
// each later frame's routine phase advances it by that frame's delta (the host's delta when
// ignoreTimeScale is set, so a paused or slowed game clock does not hold it), and the frame in
// which `duration` has passed sets the target exactly. A duration of 0 or less, or a graphic
// that is not in effect, takes the target at once. A new cross-fade replaces the running one,
// from where it stood; a graphic that goes out of effect mid-fade lands on the fade's target.
class UiGraphic : public Component {
public:
    [[nodiscard]] float fadeAlpha() const { return fadeAlpha_; }
    void crossFadeAlpha(float target, float duration, bool ignoreTimeScale);

protected:
    void onDisabled() override;

private:
    Routine fade(float from, float duration, bool ignoreTimeScale);

    float fadeAlpha_ = 1.0f;
    float fadeTarget_ = 1.0f;
    RoutineHandle fading_;
};

// An image: a sprite, or without one a rectangle of its colour. A rectangle may have round
// corners, an outline inside its edge and a soft shadow below it, all in the layer's units; the
// radius is held to half the shorter side, and a sprite is drawn square-cornered.
class UiImage final : public UiGraphic {
public:
    Color color = Color::white;
    // The sprite's asset name; empty for none.
    std::string sprite;
    float cornerRadius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::clear;
    // The shadow: the rectangle's shape moved by shadowOffset, its edge blurred over
    // shadowSoftness; none while shadowColor is transparent.
    Color shadowColor = Color::clear;
    Vec2 shadowOffset{0.0f, 0.0f};
    float shadowSoftness = 0.0f;

    // Whether the renderer draws the rounded shape rather than a plain rectangle.
    [[nodiscard]] bool shaped() const {
        return cornerRadius > 0.0f || (outlineWidth > 0.0f && outlineColor.a > 0.0f) || shadowColor.a > 0.0f;
    }
};

class UiTextLabel final : public UiGraphic {
public:
    std::string text;
    Color color = Color::black;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::upperLeft;
};

// A slider's value always lies within minValue..maxValue (rounded to a whole number with
// wholeNumbers): the value setter clamps, ignores a value that is not a number, and changing
// the range or the rounding re-applies the rule. Listeners run in the order added, after the
// value changed, and only when it did. A listener may add or remove listeners while it runs:
// those added take effect from the next change on, those removed hear nothing more, and a
// removed listener that is running stays alive until it returns.
class Slider final : public Component {
public:
    using Listener = std::function<void(float)>;

    [[nodiscard]] float minValue() const { return minValue_; }
    [[nodiscard]] float maxValue() const { return maxValue_; }
    [[nodiscard]] bool wholeNumbers() const { return wholeNumbers_; }
    [[nodiscard]] float value() const { return value_; }
    // Where the value lies in the range, 0..1 (0 for an empty range).
    [[nodiscard]] float normalizedValue() const;

    void setMinValue(float v);
    void setMaxValue(float v);
    void setWholeNumbers(bool whole);
    void setValue(float v);
    // Sets the value by the same rule without calling the listeners.
    void setValueWithoutNotify(float v) { value_ = constrained(v); }

    // How the renderer draws it: a track, the part of it up to the value filled, and a round
    // handle at the value with a shadow below it.
    Color trackColor{0.72f, 0.72f, 0.72f, 1.0f};
    Color fillColor{0.2f, 0.5f, 0.85f, 1.0f};
    Color handleColor = Color::white;
    Color handleShadowColor{0.0f, 0.0f, 0.0f, 0.3f};
    // A child's rectangle along which it is drawn and dragged; its own rectangle when unset.
    Ref<UiRect> track;
    // Whether the range runs from the right (minimum) to the left, as in a right-to-left page.
    bool rightToLeft = false;

    void addValueChangedListener(Listener listener) {
        listeners_.push_back(std::make_shared<const Listener>(std::move(listener)));
    }
    void removeAllValueChangedListeners() {
        listeners_.clear();
        ++removals_;
    }

private:
    [[nodiscard]] float constrained(float v) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    // Shared so that a running listener outlives its removal or a reallocation of the list.
    std::vector<std::shared_ptr<const Listener>> listeners_;
    // Counts removals, so that a walk over the listeners stops once the list was cleared.
    std::uint64_t removals_ = 0;
};

}  // namespace engine
