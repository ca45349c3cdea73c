#include "platform/engine/ui_pointer.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/scene_walk.h"
#include "platform/engine/ui_layout.h"
#include "platform/text.h"

namespace engine {

namespace {

Vec2 screenSizeOf(const Engine& engine) {
    return {static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight)};
}

bool showsGraphicOrControl(const SceneObject& o) {
    return enabledComponent<UiImage>(o) || enabledComponent<UiRichLabel>(o) || enabledComponent<UiTextLabel>(o) ||
           enabledComponent<RightToLeftLabel>(o) || enabledComponent<Button>(o) || enabledComponent<Slider>(o);
}

}  // namespace

UiPointerModule::UiPointerModule() { layers_.reserve(32); }

UiPointerModule::Hit UiPointerModule::hitAt(Engine& engine, Vec2 pixel) {
    collectUiLayers(engine, layers_);
    const Vec2 screen = screenSizeOf(engine);
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        const SceneObject* top = nullptr;
        bool interactable = true;
        walkUiLayer(**it, screen, [&](const UiNode& node) {
            if (!node.takesInput) return false;
            if (node.object != &(*it)->object() && showsGraphicOrControl(*node.object) && node.contains(pixel)) {
                top = node.object;  // later in drawing order is on top
                interactable = node.interactable;
            }
            return true;
        });
        if (!top) continue;
        Hit hit;
        hit.interactable = interactable;
        for (const SceneObject* o = top; o && o != (*it)->object().parent(); o = o->parent()) {
            if (auto* b = enabledComponent<Button>(*o)) {
                hit.button = b;
                break;
            }
            if (auto* s = enabledComponent<Slider>(*o)) {
                hit.slider = s;
                break;
            }
        }
        return hit;
    }
    return {};
}

void UiPointerModule::dragSlider(Engine& engine, Vec2 pixel) {
    Slider* slider = pressed_.slider.get();
    if (!slider || !pressed_.interactable) return;
    collectUiLayers(engine, layers_);
    const Vec2 screen = screenSizeOf(engine);
    for (UiLayer* layer : layers_) {
        walkUiLayer(*layer, screen, [&](const UiNode& node) {
            if (node.object != &slider->object()) return true;
            if (node.rectSize.x > 0.0f) {
                const float t = std::clamp((node.placement.inverse(pixel).x - node.rectMin.x) / node.rectSize.x, 0.0f, 1.0f);
                slider->setValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
            }
            return false;
        });
    }
}

void UiPointerModule::inputSnapshot(Engine& engine) {
    const InputSnapshot* input = inputSnapshotOf(engine);
    if (!input) return;
    const Vec2 at = input->pointerPosition;
    if (input->pointerPressed) {
        pressed_ = hitAt(engine, at);
        pressedAt_ = at;
        dragged_ = false;
    }
    if (!pressed_.button && !pressed_.slider) return;
    const UiEventSystem* events = UiEventSystem::current(engine);
    const float threshold = static_cast<float>(events ? events->pixelDragThreshold : 10);
    if (glm::length(at - pressedAt_) > threshold) dragged_ = true;
    if (input->pointerHeld || input->pointerPressed) dragSlider(engine, at);
    if (!input->pointerReleased) return;
    Hit released = pressed_;
    pressed_ = {};
    if (Button* button = released.button.get(); button && released.interactable && !dragged_) {
        const Hit over = hitAt(engine, at);
        if (over.button.get() == button) button->click();
    }
}

}  // namespace engine
