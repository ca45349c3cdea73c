// Where a 3D label's text and its plate lie in the label's plane (text.h), in font pixels of
// the label's size, y up: what the renderer draws and what a layout check measures.
//
// The line box, in this order:
//   1. each line ("\n" separates them) is set as the renderer sets it: a right-to-left label's
//      line that holds a right-to-left letter goes through the Arabic shaper (European digits
//      kept) into display order first; its width is the set width (text_setting.h);
//   2. the box is as wide as the widest line and (lines - 1) x lineHeight + lineHeight tall;
//   3. the anchor's point of the box lies on the label's offset (converted to font pixels).
// The plate pads the line box by 0.45 em at the sides and 0.2 em above and below; its corners
// are rounded by 0.35 em and its outline is 0.08 em wide. The label's text takes no rich-text
// tags into account here; labels on plates hold plain text.
#pragma once

#include <string_view>

#include "platform/engine/font.h"
#include "platform/engine/text_layout.h"
#include "platform/text.h"

namespace engine {

struct TextPlate {
    TextBounds box;
    float radius = 0.0f;
    float outlineWidth = 0.0f;
};

// The label's line box (steps 1 to 3) in `font` at the label's font size.
[[nodiscard]] TextBounds labelLineBox(const TextLabel3D& label, const Font& font);
// The plate around a line box of text at `fontSize`.
[[nodiscard]] TextPlate plateAround(const TextBounds& lineBox, int fontSize);
// The cap height of `font` at the label's font size, in the label's local units.
[[nodiscard]] float labelCapHeight(const TextLabel3D& label, const Font& font);

// Whether the text holds a letter of a right-to-left script.
[[nodiscard]] bool hasRightToLeftLetter(std::string_view utf8);

}  // namespace engine
