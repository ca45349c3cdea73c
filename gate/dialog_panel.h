// The shared structure of the gate's dialog instances (notifications and the permission dialog)
// and the few operations the gate applies to it.
//
// Child 0 of the root is the left-to-right panel, child 1 the right-to-left panel; each carries
// a group fader. Child 1 of a panel is its content holder with "Title" and "Body" (and, in the
// notification, "BottonsPanel"). A panel's buttons are found depth first through the panel and
// its active descendants, in child order. A missing part throws MissingObjectError, which ends
// the calling step with one log line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_object.h"

namespace gate {

inline constexpr std::size_t leftToRightPanel = 0;
inline constexpr std::size_t rightToLeftPanel = 1;
inline constexpr float arabicButtonRowWidth = 650.0f;
inline constexpr float dialogFadeSeconds = 1.0f;

struct DialogPanel {
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* content = nullptr;
    engine::SceneObject* title = nullptr;
    engine::SceneObject* body = nullptr;
    std::vector<engine::Button*> buttons;
};

[[nodiscard]] DialogPanel findDialogPanel(engine::SceneObject& root, std::size_t panelIndex);
[[nodiscard]] std::vector<engine::Button*> buttonsDepthFirst(engine::SceneObject& panel);

// Removes the click listeners of `button` and adds `listeners`, which run in this order on a
// click. One listener per bound operation, so that an operation that quits the app ends the
// click before the next one runs.
using Listeners = std::vector<std::function<void()>>;
void bindListeners(engine::Button& button, Listeners listeners);

// Sets the text of the label on `object`: a rich UI label or a right-to-left label.
void setLabelText(engine::SceneObject& object, const std::string& text);
[[nodiscard]] std::string labelText(const engine::SceneObject& object);
// Sets the width of a UI rectangle along its horizontal axis, keeping its anchors.
void setRowWidth(engine::SceneObject& row, float width);
[[nodiscard]] float rowWidth(const engine::SceneObject& row);

// The group fader's opacity (1 when the object carries none).
[[nodiscard]] float faderAlpha(const engine::SceneObject& object);
// Every object of the subtree (the root included) that is active and carries a group fader.
[[nodiscard]] std::vector<engine::SceneObject*> activeFaderObjects(engine::SceneObject& root);
// The fade of the group fader on `object` to `target` over `duration` with CubeOut.
[[nodiscard]] engine::Routine fadeGroup(engine::SceneObject& object, float target, float duration);

}  // namespace gate
