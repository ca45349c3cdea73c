// Where the elements of a UI layer lie on the screen: one walk that the renderer and the UI
// pointer share, so what is drawn is what is tapped.
//
// A layer's canvas is the screen divided by its scaler's factor (reference pixels); a screen
// space overlay draws it at the screen's origin, bottom-left, y up. Every UI layer is placed as
// a screen-space overlay, whatever its render mode. Each element below the layer root, in
// child order (depth first, a parent before its children):
//   1. its rectangle: with a UiRect, laid out in the parent's rectangle by anchors, pivot,
//      size delta and anchored position (ui.h); without one, the parent's rectangle;
//   2. its placement: the parent's, moved to the element's pivot, then turned by its local
//      rotation about z and scaled by its local scale, both about the pivot;
//   3. alpha: the product of every group fader at or above it; input passes only while no
//      group fader at or above it has blocksInput false, and controls are interactable only
//      while none has interactable false;
//   4. its clip: the parent's; an element whose rectangle is the viewport of a scroll view (on
//      the element itself or on its parent, scroll_view.h) narrows it to the screen bounds of
//      that rectangle, so the element and everything below it show, and take presses, only
//      inside the viewport.
// Objects that are destroyed or inactive are skipped with their subtrees. A UI layer below
// another one is a layer of its own: the outer layer's walk does not enter it, and it is drawn
// and hit in its own sorting order. Nothing allocates.
#pragma once

#include <cmath>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"

namespace engine {

// An affine map from an element's local units (its pivot at the origin) to screen pixels.
struct UiPlacement {
    Vec2 origin{0.0f};
    Vec2 axisX{1.0f, 0.0f};
    Vec2 axisY{0.0f, 1.0f};

    [[nodiscard]] Vec2 apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
    // The local point seen at screen pixel `p` (the origin for a degenerate map).
    [[nodiscard]] Vec2 inverse(Vec2 p) const {
        const float det = axisX.x * axisY.y - axisX.y * axisY.x;
        if (det == 0.0f) return Vec2(0.0f);
        const Vec2 d = p - origin;
        return {(d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det};
    }
};

struct UiNode {
    SceneObject* object = nullptr;
    UiPlacement placement;
    // The element's rectangle in its local units: lower-left corner and size.
    Vec2 rectMin{0.0f};
    Vec2 rectSize{0.0f};
    float alpha = 1.0f;
    bool takesInput = true;
    bool interactable = true;
    // Screen pixels per reference pixel of the layer.
    float scale = 1.0f;
    // The screen rectangle the element shows in (step 4), when it is clipped; clipMax is not
    // below clipMin on either axis, an empty clip having no width or height.
    bool clipped = false;
    Vec2 clipMin{0.0f};
    Vec2 clipMax{0.0f};

    // Whether a screen pixel lies inside the clip (everywhere, for an element not clipped).
    [[nodiscard]] bool shows(Vec2 screenPixel) const {
        return !clipped || (screenPixel.x >= clipMin.x && screenPixel.y >= clipMin.y && screenPixel.x <= clipMax.x &&
                            screenPixel.y <= clipMax.y);
    }
    // Whether a screen pixel lies on the element's rectangle where it shows.
    [[nodiscard]] bool contains(Vec2 screenPixel) const {
        const Vec2 p = placement.inverse(screenPixel) - rectMin;
        return p.x >= 0.0f && p.y >= 0.0f && p.x <= rectSize.x && p.y <= rectSize.y && shows(screenPixel);
    }
};

// Replaces `out` with the UI layers in effect, in drawing order: ascending sorting order, and
// in scene order among equals. Keeps `out`'s capacity, so steady use allocates nothing.
void collectUiLayers(Engine& engine, std::vector<UiLayer*>& out);

// The node of a layer's root: the whole canvas.
[[nodiscard]] UiNode uiLayerRootNode(UiLayer& layer, Vec2 screenSize);
// The node of `child` inside `parent` (steps 1 to 4 above).
[[nodiscard]] UiNode uiChildNode(const UiNode& parent, SceneObject& child);
// Whether `object` is the root of a UI layer in effect (and so not part of an outer layer).
[[nodiscard]] bool isUiLayerRoot(const SceneObject& object);

// Calls visit(const UiNode&) for the layer root and every element below it that is active;
// a visit that returns false skips that element's children.
template <class Visit>
void walkUiLayer(UiLayer& layer, Vec2 screenSize, Visit&& visit) {
    struct Walker {
        Visit& visit;
        void below(const UiNode& node) {
            if (!visit(node)) return;
            SceneObject& o = *node.object;
            for (std::size_t i = 0; i < o.childCount(); ++i) {
                SceneObject& child = o.child(i);
                if (child.destroyed() || !child.activeSelf() || isUiLayerRoot(child)) continue;
                below(uiChildNode(node, child));
            }
        }
    };
    Walker{visit}.below(uiLayerRootNode(layer, screenSize));
}

}  // namespace engine
