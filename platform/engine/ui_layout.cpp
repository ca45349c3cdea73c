#include "platform/engine/ui_layout.h"

#include <utility>

#include "platform/engine/scene_walk.h"

namespace engine {

namespace {

void applyFader(UiNode& node, const SceneObject& object) {
    if (const auto* fader = enabledComponent<GroupFader>(object)) {
        node.alpha *= fader->alpha;
        node.takesInput = node.takesInput && fader->blocksInput;
        node.interactable = node.interactable && fader->interactable;
    }
}

}  // namespace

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
        factor = scaler->scaleFactor(static_cast<int>(screenSize.x), static_cast<int>(screenSize.y));
    node.scale = factor;
    node.placement.axisX = {factor, 0.0f};
    node.placement.axisY = {0.0f, factor};
    node.rectSize = screenSize / factor;
    applyFader(node, layer.object());
    return node;
}

UiNode uiChildNode(const UiNode& parent, SceneObject& child) {
    UiNode node = parent;
    node.object = &child;
    const UiRect* rect = enabledComponent<UiRect>(child);
    if (rect) {
        const Vec2 size = rect->rectSize(parent.rectSize);
        const Vec2 anchor = rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot;
        const Vec2 pivot = parent.rectMin + anchor * parent.rectSize + rect->anchoredPosition;
        const Transform& t = child.transform();
        const Vec3 turned = t.localRotation() * Vec3(1.0f, 0.0f, 0.0f);
        const float angle = std::atan2(turned.y, turned.x);
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec2 scale(t.localScale());
        node.placement.origin = parent.placement.apply(pivot);
        node.placement.axisX = (parent.placement.axisX * c + parent.placement.axisY * s) * scale.x;
        node.placement.axisY = (parent.placement.axisY * c - parent.placement.axisX * s) * scale.y;
        node.rectSize = size;
        node.rectMin = -rect->pivot * size;
    }
    applyFader(node, child);
    return node;
}

}  // namespace engine
