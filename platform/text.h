// The text renderer's labels: rich 3D and UI labels, and the right-to-left UI label.
//
// Plain data that the text renderer reads when it draws. `color` is the base colour of the
// whole label (rich-text colour tags inside the text tint parts of it on top). `font` names a
// face registered in the engine's font library; empty means the default text face, and
// iconFace draws icons from their names (default_faces.h). A
// RightToLeftLabel takes its text in reading order, as a person would type it; the renderer
// turns it into display order, so callers never reverse or shape it themselves.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/text_layout.h"

namespace engine {

struct LabelText {
    std::string text;
    std::string font;
    int fontSize = 36;
    TextAnchor alignment = TextAnchor::upperLeft;
    Color color = Color::white;
    // Vertical alignment measures the glyphs' drawn geometry instead of the font's line box,
    // so a centred line sits at the visual centre of its letters.
    bool alignByGeometry = false;
};

// A rich-text label placed in the scene.
class TextLabel3D final : public Component, public LabelText {};

// A rich-text label on a UI layer.
class UiRichLabel final : public Component, public LabelText {};

// A UI label for right-to-left text, given in reading order.
class RightToLeftLabel final : public Component, public LabelText {};

}  // namespace engine
