/*
 * Finds where an object's rectangle falls on the screen by walking the engine's UI layers, laid
 * out for the screen size in its facts. A test that needs a certain size therefore calls
 * showAsWindow before it asks for a node or a rectangle.
 */
#include "support/ui_rects.h"

#include <algorithm>
#include <vector>

namespace testing_support {

void showAsWindow(engine::Engine& engine, int width, int height) {
    engine.facts().screenWidth = width;
    engine.facts().screenHeight = height;
    engine.facts().screenDpi = engine::desktopWindowDpi;
}

ScreenRect screenOf(const engine::Engine& engine) {
    return {{0.0f, 0.0f},
            {static_cast<float>(engine.facts().screenWidth), static_cast<float>(engine.facts().screenHeight)}};
}

std::optional<engine::UiNode> uiNodeOf(engine::Engine& engine, const engine::SceneObject& object) {
    std::vector<engine::UiLayer*> layers;
    engine::collectUiLayers(engine, layers);
    const ScreenRect screen = screenOf(engine);
    std::optional<engine::UiNode> found;
    for (engine::UiLayer* layer : layers) {
        engine::walkUiLayer(*layer, screen.max, [&](const engine::UiNode& node) {
            // Once `found` is set, later nodes leave it alone, so the first match stands.
            if (node.object == &object && !found) found = node;
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::optional<ScreenRect> screenRectOf(engine::Engine& engine, const engine::SceneObject& object) {
    const std::optional<engine::UiNode> node = uiNodeOf(engine, object);
    if (!node) return std::nullopt;
    const engine::Vec2 a = node->rectMin, b = node->rectMin + node->rectSize;
    const engine::Vec2 corners[4] = {node->placement.apply(a), node->placement.apply({b.x, a.y}),
                                     node->placement.apply(b), node->placement.apply({a.x, b.y})};
    // Starts from a real corner, since the default of zero would pull the screen's origin into the
    // bounds. All four corners count: a 2 x 2 square turned by 45 degrees has bounds about 2.83
    // wide.
    ScreenRect r{corners[0], corners[0]};
    for (const engine::Vec2& c : corners) {
        r.min = glm::min(r.min, c);
        r.max = glm::max(r.max, c);
    }
    return r;
}

}  // namespace testing_support
