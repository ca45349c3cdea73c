/*
 * Stacks an object's active children downwards, giving labelled ones the height of their measured
 * text. layOut() runs every frame but returns early while the width, scale and child figure it
 * remembers still match. Otherwise it goes through the children in order, carries the depth
 * reached so far, writes each child's vertical placement, and finally sets the column's own
 * height. Widths are read and never written, so a pass does not invalidate itself.
 */
#include "platform/engine/ui_column.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/default_faces.h"
#include "platform/engine/engine.h"
#include "platform/engine/label_wrap.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace engine {

namespace {

// An enabled RightToLeftLabel wins over a UiRichLabel on the same object. rightToLeft is written
// on every path, even when the result is null.
const LabelText* labelOf(const SceneObject& o, bool& rightToLeft) {
    if (const auto* l = o.getComponent<RightToLeftLabel>(); l && l->enabled()) {
        rightToLeft = true;
        return l;
    }
    rightToLeft = false;
    if (const auto* l = o.getComponent<UiRichLabel>(); l && l->enabled()) return l;
    return nullptr;
}

// Screen pixels per unit of the layer the column stands on.
float layerScale(const SceneObject& o, const AppFacts& facts) {
    for (const SceneObject* p = &o; p; p = p->parent()) {
        if (!p->getComponent<UiLayer>()) continue;
        const auto* scaler = p->getComponent<UiLayerScaler>();
        return scaler && scaler->enabled() ? scaler->scaleFactor(facts.screenWidth, facts.screenHeight, facts.screenDpi)
                                           : 1.0f;
    }
    return 1.0f;
}

}  // namespace

void UiColumn::everyFrame() { layOut(); }

void UiColumn::layOut() {
    auto* own = getComponent<UiRect>();
    if (!own) return;
    const float width = own->rectSize().x;
    const float scale = layerScale(object(), engine().facts());
    std::size_t texts = 0;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        const SceneObject& child = object().child(i);
        bool rtl = false;
        if (const LabelText* l = child.activeSelf() ? labelOf(child, rtl) : nullptr) texts += l->text.size() + 1;
        texts = texts * 31 + (child.activeSelf() ? 1 : 0);
    }
    // laidScale_ starts at -1, which no real scale equals, so the first call always lays out.
    if (width == laidWidth_ && scale == laidScale_ && texts == laidTexts_) return;
    laidWidth_ = width;
    laidScale_ = scale;
    laidTexts_ = texts;

    float depth = 0.0f;
    bool first = true;
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        SceneObject& child = object().child(i);
        auto* rect = child.getComponent<UiRect>();
        if (!child.activeSelf() || !rect) continue;
        // Spacing goes between children only: heights 60 and 20 with spacing 10 put the second at
        // -70 and end at depth 90.
        if (!first) depth += spacing;
        first = false;
        // With both vertical anchors on the top edge their span is zero, so sizeDelta.y below is
        // the height itself.
        rect->anchorMin.y = rect->anchorMax.y = 1.0f;
        rect->pivot.y = 1.0f;
        rect->anchoredPosition.y = -depth;
        bool rtl = false;
        const LabelText* label = labelOf(child, rtl);
        const Font* face = label ? engine().fonts().findFont(label->font.empty() ? textFace : label->font) : nullptr;
        if (label && face && label->fontSize > 0) {
            const int size = std::max(1, static_cast<int>(std::lround(static_cast<float>(label->fontSize) * scale)));
            // The ratio comes from the rounded pixel size, not from scale, so width and height
            // convert by the size really measured. Font size 15 at scale 1.5 rounds to 23 pixels,
            // so s is about 1.533, and a text 100 pixels high becomes 65.2 units, stored as 66.
            const float s = static_cast<float>(size) / static_cast<float>(label->fontSize);
            const float childWidth = rect->rectSize(own->rectSize()).x;
            const LabelTextExtent text = measureLabelText(label->text, rtl, *face, size, childWidth * s);
            rect->sizeDelta.y = std::ceil(text.height / s);
        }
        // Read back after the height was set, so the next child starts below the new lower edge.
        depth += rect->rectSize(own->rectSize()).y;
    }
    // Takes the anchors' share of the parent off the depth: stretched over a parent 600 high, a
    // depth of 90 stores -510. With no children to stack the height becomes 0.
    own->sizeDelta.y = depth - (own->anchorMax.y - own->anchorMin.y) * own->parentSize().y;
}

}  // namespace engine
