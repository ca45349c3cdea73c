// Where a UI element lies on the screen, as the renderer and the UI pointer see it: the walk of
// ui_layout.h over the layers in effect, the element's rectangle turned into screen pixels
// (origin bottom-left, y up) as the bounds of its four corners.
#pragma once

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/ui_layout.h"

namespace testing_support {

struct ScreenRect {
    engine::Vec2 min{0.0f};
    engine::Vec2 max{0.0f};

    [[nodiscard]] bool inside(const ScreenRect& outer, float slack = 0.5f) const {
        return min.x >= outer.min.x - slack && min.y >= outer.min.y - slack && max.x <= outer.max.x + slack &&
               max.y <= outer.max.y + slack;
    }
    [[nodiscard]] bool overlaps(const ScreenRect& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    [[nodiscard]] engine::Vec2 centre() const { return (min + max) * 0.5f; }
};

// Gives `engine` the screen of a desktop window of that size (desktopWindowDpi).
void showAsWindow(engine::Engine& engine, int width, int height);

// The whole screen of `engine`.
[[nodiscard]] ScreenRect screenOf(const engine::Engine& engine);
// The node of `object` in the first layer in effect whose walk reaches it; none when no walk
// does (the object or one above it is inactive, or it is in no layer).
[[nodiscard]] std::optional<engine::UiNode> uiNodeOf(engine::Engine& engine, const engine::SceneObject& object);
// The screen bounds of `object`'s rectangle; none as for uiNodeOf.
[[nodiscard]] std::optional<ScreenRect> screenRectOf(engine::Engine& engine, const engine::SceneObject& object);

}  // namespace testing_support
