/*
 * Builds the nodes that a layer walk hands to its visitors. collectUiLayers() puts the layers in
 * drawing order; for each one walkUiLayer() starts from uiLayerRootNode() and derives every child
 * from its parent's finished node through uiChildNode(). Placement, alpha, input flags and clip
 * travel by value in UiNode, so a change made for one child reaches its descendants but not its
 * siblings.
 */
#include "platform/engine/ui_layout.h"

#include <utility>

#include "platform/engine/scene_walk.h"
#include "platform/engine/scroll_view.h"

namespace engine {

namespace {

// Flags are combined with "and", so once one is false nothing deeper can turn it back on. Alphas
// multiply: 0.5 inside 0.5 gives 0.25.
void applyFader(UiNode& node, const SceneObject& object) {
    if (const auto* fader = enabledComponent<GroupFader>(object)) {
        node.alpha *= fader->alpha;
        node.takesInput = node.takesInput && fader->blocksInput;
        node.interactable = node.interactable && fader->interactable;
    }
}

// Whether `rect`, on `object`, is the viewport of a scroll view there or on `parent`.
bool isViewport(const UiRect& rect, const SceneObject& object, const SceneObject* parent) {
    // Compared by address: only the very UiRect the scroll view refers to counts as its viewport.
    if (const auto* view = enabledComponent<ScrollView>(object); view && view->viewport.get() == &rect) return true;
    if (!parent) return false;
    const auto* view = enabledComponent<ScrollView>(*parent);
    return view && view->viewport.get() == &rect;
}

// Narrows the node's clip to the screen bounds of its rectangle.
void clipToRect(UiNode& node) {
    const Vec2 a = node.rectMin, b = node.rectMin + node.rectSize;
    // All four corners are needed because a turned or mirrored rectangle may have its extremes at
    // any of them. A square of side 100 turned by 45 degrees has bounds about 141 wide.
    const Vec2 corners[4] = {node.placement.apply(a), node.placement.apply({b.x, a.y}), node.placement.apply(b),
                             node.placement.apply({a.x, b.y})};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    if (node.clipped) {
        lo = glm::max(lo, node.clipMin);
        // Keeps a clip without overlap empty rather than inverted: a viewport from 50 to 80 inside
        // a clip from 0 to 40 becomes 50 to 50.
        hi = glm::max(glm::min(hi, node.clipMax), lo);
    }
    node.clipped = true;
    node.clipMin = lo;
    node.clipMax = hi;
}

}  // namespace

bool isUiLayerRoot(const SceneObject& object) { return enabledComponent<UiLayer>(object) != nullptr; }

void collectUiLayers(Engine& engine, std::vector<UiLayer*>& out) {
    out.clear();
    forEachActiveObject(engine, [&out](SceneObject& o) {
        if (auto* layer = enabledComponent<UiLayer>(o)) out.push_back(layer);
    });
    // An insertion sort: stable, and without the buffer std::stable_sort would allocate.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j)
            std::swap(out[j - 1], out[j]);
}

UiNode uiLayerRootNode(UiLayer& layer, Vec2 screenSize) {
    UiNode node;
    node.object = &layer.object();
    float factor = 1.0f;
    if (const auto* scaler = enabledComponent<UiLayerScaler>(layer.object()))
        factor = scaler->scaleFactor(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y),
                                     layer.engine().facts().screenDpi);
    node.scale = factor;
    node.placement.axisX = {factor, 0.0f};
    node.placement.axisY = {0.0f, factor};
    // The division undoes the factor on the axes, so the canvas covers the whole screen: 1920x1080
    // at factor 2 is 960x540 units. The origin and rectMin stay zero, which puts its corner at the
    // screen's.
    node.rectSize = screenSize / factor;
    applyFader(node, layer.object());
    return node;
}

UiNode uiChildNode(const UiNode& parent, SceneObject& child) {
    // Starting from a copy passes on alpha, flags, clip and scale. A child without an enabled
    // UiRect also keeps the parent's rectangle and placement, so its own transform has no effect
    // here.
    UiNode node = parent;
    node.object = &child;
    const UiRect* rect = enabledComponent<UiRect>(child);
    if (rect) {
        const UiRectValues v = rect->arranged();
        // Uses the size already in the parent's node, which spares a climb to the root for each
        // element.
        const Vec2 size = v.sizeDelta + (v.anchorMax - v.anchorMin) * parent.rectSize;
        const Vec2 anchor = v.anchorMin + (v.anchorMax - v.anchorMin) * v.pivot;
        // This point is in the parent's local units, hence rectMin: a parent from -100 to 100,
        // anchors at 0.5 and an offset of 10 give 10.
        const Vec2 pivot = parent.rectMin + anchor * parent.rectSize + v.anchoredPosition;
        const Transform& t = child.transform();
        const Vec3 turned = t.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
        // The turn about z is read from where the rotation sends the local x axis.
        const float angle = std::atan2(turned.y, turned.x);
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec2 scale(t.localScale());
        node.placement.origin = parent.placement.apply(pivot);
        // At 90 degrees axisX becomes the parent's axisY, and axisY the parent's axisX negated.
        // Local scale goes into the axes while rectSize stays unscaled, so descendants inherit it
        // through the placement.
        node.placement.axisX = (parent.placement.axisX * c + parent.placement.axisY * s) * scale.x;
        node.placement.axisY = (parent.placement.axisY * c - parent.placement.axisX * s) * scale.y;
        node.rectSize = size;
        // Puts the pivot at the local origin: size 100x40 with pivot (0.5, 1) starts at (-50,
        // -40).
        node.rectMin = -v.pivot * size;
        // Has to follow the assignments above, since clipToRect() reads the placement and the
        // rectangle.
        if (isViewport(*rect, child, parent.object)) clipToRect(node);
    }
    applyFader(node, child);
    return node;
}

}  // namespace engine
