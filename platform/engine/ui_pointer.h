// The UI event system's pointer: turns the primary pointer's presses, moves and releases into
// button clicks, slider drags and scroll view drags, and the wheel into scrolling. Added to the
// engine's modules after the input module, it runs in the frame's input phase, right after the
// snapshot is taken, so a click's listeners run before any beforeFirstFrame or everyFrame hook
// of that frame.
//
// Which element a press goes to: the UI layers are tried from the top (highest sorting order)
// down; in a layer, the topmost element under the pointer, where it shows (ui_layout.h), that
// shows a graphic (image, label) or is a control (button, slider, scroll view), and whose group
// faders let input pass, takes it, and no lower layer sees the press. The control it goes to is
// the nearest button or slider at or above that element, and the scroll view it lies in is the
// nearest one at or above it.
//   - A press that moves farther than the event system's drag threshold is a drag, not a tap.
//     In a scroll view the drag moves the view's content with the pointer from the moment it
//     crossed the threshold (scroll_view.h), and lets it glide when the pointer leaves.
//   - A button is held from the press until the release or until the press becomes a drag
//     (Button::held, which the renderer shows). It is clicked when the pointer is released
//     over it, the press not having become a drag, and its group faders leave it interactable. A press that stops a gliding scroll
//     view only stops it: it clicks nothing.
//   - A slider follows the pointer along its width while the pointer is held, from the press
//     on. Inside a scroll view it waits until the press has moved past the drag threshold: a
//     move mostly along it drags the slider, one mostly across it scrolls the view and leaves
//     the slider alone, and a press let go before either sets the slider where it was let go.
//     A slider that names a track (a child) is drawn and dragged along the track (from the
//     right when it runs right to left); a button on that track (the slider's handle) takes a
//     tap as its click, and a press on it that moves along the slider past the drag threshold
//     drags the slider instead.
//   - The wheel scrolls the scroll view under the pointer (found as a press would be), in the
//     frame it turns.
// Releases reach the scene as well: the ray-cast pickers of the app see every release.
#pragma once

#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/engine/ui_layout.h"

namespace engine {

class UiPointerModule final : public EngineModule {
public:
    UiPointerModule();
    void inputSnapshot(Engine& engine) override;

    // Adds the module to the engine's modules (after the input module attached before it).
    static void attach(Engine& engine, UiPointerModule& module) { engine.addModule(module); }

private:
    struct Hit {
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<ScrollView> scroll;
        // The scroll view's viewport on the screen: its inverse turns screen pixels into the
        // units the content moves in.
        UiPlacement scrollFrame;
        bool interactable = true;
    };
    [[nodiscard]] Hit hitAt(Engine& engine, Vec2 pixel);
    void dragSlider(Engine& engine, Vec2 pixel);
    void dragScroll(Vec2 pixel);

    std::vector<UiLayer*> layers_;
    Hit pressed_;
    Vec2 pressedAt_{0.0f};
    Vec2 lastAt_{0.0f};
    float threshold_ = 10.0f;
    bool dragged_ = false;
    bool scrolling_ = false;
    bool sliderWaits_ = false;
};

}  // namespace engine
