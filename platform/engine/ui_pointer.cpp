/*
 * Finds the control under the pointer and turns each frame's input snapshot into calls on buttons,
 * sliders and scroll views. A press stores the result of hitAt in pressed_, and the following
 * frames act on that stored hit, wherever the pointer has moved, until the release clears it. The
 * flags dragged_, scrolling_ and sliderWaits_ carry the choice between tap, scroll and slider drag
 * from frame to frame. The layer list is only scratch space, collected again before each use.
 */
#include "platform/engine/ui_pointer.h"

#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/scene_walk.h"
#include "platform/text.h"

namespace engine {

namespace {

Vec2 screenSizeOf(const Engine& engine) {
    return {static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight)};
}

// An element with none of these enabled is passed over, so the press goes to whatever is drawn
// beneath it.
bool showsGraphicOrControl(const SceneObject& o) {
    return enabledComponent<UiImage>(o) || enabledComponent<UiRichLabel>(o) || enabledComponent<UiTextLabel>(o) ||
           enabledComponent<RightToLeftLabel>(o) || enabledComponent<Button>(o) || enabledComponent<Slider>(o) ||
           enabledComponent<ScrollView>(o);
}

// The units a drag moves content by: the difference of the two points as the frame sees them.
Vec2 localDelta(const UiPlacement& frame, Vec2 from, Vec2 to) { return frame.inverse(to) - frame.inverse(from); }

}  // namespace

UiPointerModule::UiPointerModule() { layers_.reserve(32); }

// Walks a layer once to find the top element, climbs its parents to find the controls, then walks
// again for the viewport's placement. The result is empty when no layer has an element at the
// pixel.
UiPointerModule::Hit UiPointerModule::hitAt(Engine& engine, Vec2 pixel) {
    collectUiLayers(engine, layers_);
    const Vec2 screen = screenSizeOf(engine);
    for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
        UiLayer& layer = **it;
        const SceneObject* top = nullptr;
        bool interactable = true;
        walkUiLayer(layer, screen, [&](const UiNode& node) {
            if (!node.takesInput) return false;
            if (node.object != &layer.object() && showsGraphicOrControl(*node.object) && node.contains(pixel)) {
                top = node.object;  // later in drawing order is on top
                interactable = node.interactable;
            }
            return true;
        });
        if (!top) continue;
        Hit hit;
        hit.interactable = interactable;
        // The climb includes the layer's own object but nothing above it.
        const SceneObject* stop = layer.object().parent();
        for (const SceneObject* o = top; o && o != stop; o = o->parent()) {
            // The nearest control wins, but the climb goes on past it to look for a scroll view.
            if (!hit.button && !hit.slider) {
                if (auto* b = enabledComponent<Button>(*o)) hit.button = b;
                if (auto* s = enabledComponent<Slider>(*o); s && !hit.button) hit.slider = s;
                // A button on a slider's track (its handle) takes taps; a drag moves the slider.
                if (const SceneObject* parent = o->parent(); hit.button && parent) {
                    auto* s = enabledComponent<Slider>(*parent);
                    // The button must be on the track object itself, directly under the slider.
                    // Only here does a hit hold both a button and a slider.
                    if (s && s->track && s->track.get() == o->getComponent<UiRect>()) hit.slider = s;
                }
            }
            if (auto* view = enabledComponent<ScrollView>(*o)) {
                hit.scroll = view;
                // Ending here means a button or slider farther up than the scroll view is not
                // taken.
                break;
            }
        }
        if (ScrollView* view = hit.scroll.get()) {
            const SceneObject* viewportObject = view->viewport ? &view->viewport->object() : nullptr;
            bool found = false;
            walkUiLayer(layer, screen, [&](const UiNode& node) {
                if (found) return false;
                if (node.object == viewportObject) {
                    hit.scrollFrame = node.placement;
                    found = true;
                }
                return !found;
            });
            // Without the viewport's placement a drag could not be converted to content units, so
            // the scroll view is dropped; a button or slider already found stays.
            if (!found) hit.scroll = nullptr;
        }
        return hit;
    }
    return {};
}

// Sets the value from where the pointer is, not from how far it moved, so a press on the track
// jumps there at once.
void UiPointerModule::dragSlider(Engine& engine, Vec2 pixel) {
    Slider* slider = pressed_.slider.get();
    if (!slider || !pressed_.interactable) return;
    collectUiLayers(engine, layers_);
    const Vec2 screen = screenSizeOf(engine);
    for (UiLayer* layer : layers_) {
        const SceneObject* along = slider->track ? &slider->track->object() : &slider->object();
        walkUiLayer(*layer, screen, [&](const UiNode& node) {
            if (node.object != along) return true;
            // A track without width would divide by zero; the value is left as it is.
            if (node.rectSize.x > 0.0f) {
                // With rectMin.x -100 and width 200, a local x of 50 gives 0.75; on a range of 0
                // to 10 that sets 7.5, or 2.5 when right to left.
                const float along = std::clamp((node.placement.inverse(pixel).x - node.rectMin.x) / node.rectSize.x, 0.0f, 1.0f);
                const float t = slider->rightToLeft ? 1.0f - along : along;
                slider->setValue(slider->minValue() + t * (slider->maxValue() - slider->minValue()));
            }
            return false;
        });
    }
}

void UiPointerModule::dragScroll(Vec2 pixel) {
    if (ScrollView* view = pressed_.scroll.get(); view && view->isActiveAndEnabled())
        view->dragBy(localDelta(pressed_.scrollFrame, lastAt_, pixel));
    // Moves on even while the view is disabled, so the view does not jump by the missed distance
    // once enabled again.
    lastAt_ = pixel;
}

void UiPointerModule::inputSnapshot(Engine& engine) {
    const InputSnapshot* input = inputSnapshotOf(engine);
    if (!input) return;
    const Vec2 at = input->pointerPosition;
    // The wheel makes its own hit test and leaves a press in progress untouched.
    if (input->scrollWheel != 0.0f)
        if (ScrollView* view = hitAt(engine, at).scroll.get()) view->scrollWheel(input->scrollWheel);
    if (input->pointerPressed) {
        // A press can arrive with the last one still stored; its button would otherwise stay held.
        if (Button* b = pressed_.button.get()) b->setHeld(false);
        pressed_ = hitAt(engine, at);
        pressedAt_ = lastAt_ = at;
        dragged_ = false;
        scrolling_ = false;
        const UiEventSystem* events = UiEventSystem::current(engine);
        threshold_ = static_cast<float>(events ? events->pixelDragThreshold : 10);
        if (ScrollView* view = pressed_.scroll.get(); view && view->moving()) {
            view->stop();
            pressed_.button = nullptr;  // the press caught the glide; it is no tap
        }
        // A slider in a scroll view, or under a button, waits to see which way the press goes.
        sliderWaits_ = pressed_.slider && (pressed_.scroll || pressed_.button);
        if (Button* b = pressed_.button.get()) b->setHeld(true);
    }
    if (!pressed_.button && !pressed_.slider && !pressed_.scroll) return;
    // Measured from the press point, so slow movement adds up. dragged_ stays set until the next
    // press: moving back does not make it a tap again.
    if (!dragged_ && glm::length(at - pressedAt_) > threshold_) {
        dragged_ = true;
        const Vec2 moved = glm::abs(at - pressedAt_);
        // With a threshold of 10, a move of (8, 9) scrolls and one of (9, 8) drags the slider; a
        // tie goes to the slider.
        const bool acrossSlider = !pressed_.slider || moved.y > moved.x;
        if (ScrollView* view = pressed_.scroll.get(); view && view->isActiveAndEnabled() && acrossSlider) {
            view->beginDrag();
            scrolling_ = true;
            // The distance spent reaching the threshold is not scrolled, so the content does not
            // jump.
            lastAt_ = at;
            pressed_.slider = nullptr;
        }
        sliderWaits_ = false;
        if (Button* b = pressed_.button.get()) b->setHeld(false);  // a drag is no press of it
    }
    // The release frame counts too, so the last movement is applied before endDrag.
    if (scrolling_ && (input->pointerHeld || input->pointerReleased)) dragScroll(at);
    if (!sliderWaits_ && (input->pointerHeld || input->pointerPressed)) dragSlider(engine, at);
    if (!input->pointerReleased) return;
    // A tap on a slider sets it where it was let go; a tap on its handle is the handle's click.
    if (sliderWaits_ && !pressed_.button) dragSlider(engine, at);
    sliderWaits_ = false;
    // pressed_ is cleared before endDrag and click run, so the press is already over for whatever
    // they call.
    Hit released = pressed_;
    pressed_ = {};
    if (Button* b = released.button.get()) b->setHeld(false);
    if (scrolling_) {
        scrolling_ = false;
        if (ScrollView* view = released.scroll.get()) view->endDrag();
    }
    if (Button* button = released.button.get(); button && released.interactable && !dragged_) {
        // Tested afresh, so anything now covering the button prevents the click; interactable is
        // still the value from the press.
        const Hit over = hitAt(engine, at);
        if (over.button.get() == button) button->click();
    }
}

}  // namespace engine
