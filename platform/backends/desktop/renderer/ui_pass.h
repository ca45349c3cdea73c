// The screen-space part of a frame, drawn over the cameras' views:
//   1. the engine's start-up splash while it plays: a full-screen card with the app's mark
//      and a bar showing how far it has played; it lies under every UI layer, so overlays such
//      as the splash text show on it;
//   2. the UI layers in drawing order (ui_layout.h), each element before its children:
//      images (their sprite, or a plain rectangle), labels and right-to-left labels in their
//      rectangle (text_block.h), sliders (track, filled part, handle), each tinted by its
//      colour times its group faders' alpha. Buttons draw through their image and label. An
//      element that is clipped (a scroll view's viewport and what lies below it) is drawn
//      through a scissor rectangle of the whole pixels its clip covers.
// Untextured rectangles and text share the atlas, so a layer without sprites or clips is one
// draw call; each change of clip ends a draw call.
#pragma once

#include <vector>

#include "platform/backends/desktop/renderer/render_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_layout.h"

namespace engine {

class StartupSplash;

class UiPass {
public:
    UiPass() { layers_.reserve(64); }
    void draw(Engine& engine, const StartupSplash* splash, RenderContext& context);

private:
    void drawNode(const UiNode& node, RenderContext& context);
    void drawLabel(const UiNode& node, const Component& owner, const std::string& text, std::string_view font,
                   int fontSize, TextAnchor anchor, Color color, bool rightToLeft, bool alignByGeometry,
                   RenderContext& context);
    static void rectangle(const UiNode& node, Vec2 min, Vec2 max, Color color, RenderContext& context);
    static void drawSplash(const StartupSplash& splash, Vec2 screen, RenderContext& context);
    // Puts the node's clip in force, ending the draw call of the one before when it differs.
    void clipTo(const UiNode& node, Vec2 screen, RenderContext& context);

    // A scissor rectangle in screen pixels, or none.
    struct Clip {
        bool on = false;
        GLint x = 0, y = 0;
        GLsizei width = 0, height = 0;
        bool operator==(const Clip&) const = default;
    };

    std::vector<UiLayer*> layers_;
    Clip clip_;
};

}  // namespace engine
