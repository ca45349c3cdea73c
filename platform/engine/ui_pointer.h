// The UI event system's pointer: turns the primary pointer's presses and releases into button
// clicks and slider drags. Added to the engine's modules after the input module, it runs in
// the frame's input phase, right after the snapshot is taken, so a click's listeners run
// before any beforeFirstFrame or everyFrame hook of that frame.
//
// Which element a press goes to: the UI layers are tried from the top (highest sorting order)
// down; in a layer, the topmost element under the pointer that shows a graphic (image, label)
// or is a control, and whose group faders let input pass, takes it, and no lower layer sees
// the press. The control it goes to is the nearest button or slider at or above that element.
//   - A button is clicked when the pointer is released over it, not having moved farther than
//     the event system's drag threshold, and its group faders leave it interactable.
//   - A slider follows the pointer along its width while the pointer is held, from the press on.
// Releases reach the scene as well: the ray-cast pickers of the app see every release.
#pragma once

#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"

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
        bool interactable = true;
    };
    [[nodiscard]] Hit hitAt(Engine& engine, Vec2 pixel);
    void dragSlider(Engine& engine, Vec2 pixel);

    std::vector<UiLayer*> layers_;
    Hit pressed_;
    Vec2 pressedAt_{0.0f};
    bool dragged_ = false;
};

}  // namespace engine
