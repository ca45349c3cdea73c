// The 3D text mesh: a block of text drawn in the scene by the renderer on the same object,
// tinted with `color`. Its size and placement in local units follow text_layout.h; with no
// font set it measures as an empty box at the origin.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/font.h"
#include "platform/engine/mesh.h"
#include "platform/engine/text_layout.h"

namespace engine {

class Renderer;

class TextMesh final : public Component {
public:
    Color color = Color::white;
    std::string text;
    // The font the mesh is laid out with; fontName names it for content that looks it up.
    const Font* font = nullptr;
    std::string fontName;
    int fontSize = 0;  // pixels; 0 means the font's own size
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::upperLeft;
    TextAlignment alignment = TextAlignment::left;

    [[nodiscard]] TextLayoutSettings layoutSettings() const {
        return {fontSize, characterSize, lineSpacing, anchor, alignment};
    }
    // The laid-out block's box in local units (empty at the origin without a font).
    [[nodiscard]] TextBounds localBounds() const;
    // The same box as a flat LocalBox (z = 0), for colliders and renderers.
    [[nodiscard]] LocalBox localBox() const;

    // The renderer on this object that draws the mesh; one is added when there is none.
    [[nodiscard]] Renderer& renderer();
};

}  // namespace engine
