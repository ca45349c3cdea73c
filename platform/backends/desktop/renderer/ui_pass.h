// The screen-space part of a frame, drawn over the cameras' views:
//   1. the engine's start-up splash while it plays: a full-screen card with the app's mark
//      and a bar showing how far it has played; it lies under every UI layer, so overlays such
//      as the splash text show on it;
//   2. the UI layers in drawing order (ui_layout.h), each element before its children:
//      images (their sprite, a plain rectangle, a rounded one with its outline and shadow
//      through the rounded-rectangle program, or a switch), in the colour of ui_drawn.h, labels and right-to-left labels in their
//      rectangle (text_block.h), sliders (a rounded track, its filled part up to the value
//      and a round handle at the value), each tinted by its colour times its group faders'
//      alpha and by the graphic's own cross-fade alpha. Buttons draw through their image and label. An
//      element that is clipped (a scroll view's viewport and what lies below it) is drawn
//      through a scissor rectangle of the whole pixels its clip covers.
// Untextured rectangles and text share the atlas, so a layer without sprites, rounded shapes,
// clips or large rectangles is one draw call; each change of clip ends a draw call, and each
// rounded shape is one. A rounded shape with a plain middle (past its corners, outline and edge,
// and with no shadow showing through) draws only its ring through the rounded program, and
// its middle as a plain rectangle; a plain rectangle that covers many pixels is a draw call of
// its own through the solid colour program (RenderContext::plainQuad), so the software
// rasteriser's costliest fragments are spent on the few pixels that need them.
#pragma once

#include <vector>

#include "platform/backends/desktop/renderer/render_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui_layout.h"

namespace engine {

class StartupSplash;
class UiSwitch;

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
    // The rectangle min..max with the shape's corners, outline and shadow (its halfSize is
    // taken from min..max).
    static void roundedRectangle(const UiNode& node, Vec2 min, Vec2 max, Color color, RoundedShape shape,
                                 RenderContext& context);
    // An image shown as a switch (ui_switch.h): its row, its track in `trackColor`, its knob.
    static void drawSwitch(const UiNode& node, const UiSwitch& look, Color trackColor, float fade,
                           RenderContext& context);
    static void drawSlider(const UiNode& node, const Slider& slider, RenderContext& context);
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
