// The UI tree as the window draws it at one frame, written as JSON for the layout checks: every
// element of every UI layer in effect, in drawing order, with where it lies on the screen and
// what it is. The walk is the renderer's and the UI pointer's (ui_layout.h), and a label's ink
// is the glyph quads the renderer would draw for it (text_block.h, set at the same layout
// size), so what the dump says is what the picture shows.
//
// Coordinates are screen pixels with the origin at the top-left corner, y down, as in the
// screenshot; a rectangle is [left, top, right, bottom]. Each element:
//   path          object names from its scene root, joined by "/"
//   rect          the bounds of its rectangle's four corners
//   clip          the screen rectangle it shows in, when a scroll view's viewport clips it
//   alpha         the product of its group faders' alphas
//   interactable  whether its controls take presses (no group fader above says otherwise)
//   kinds         what it is: "text", "button", "slider", "switch", "scrollView"; "opaque" for an
//                 image that hides what lies below it (its alpha at least 0.95), "veil" for one
//                 that dims it (at least 0.3), as a backdrop behind a menu or a dialog does
//   text, font, fontPx, color, ink, rightToLeft
//                 for a label: its text, face ("" the text face), pixel size as drawn, colour
//                 (its own cross-fade included; not the faders'), the bounds of its glyphs (absent
//                 when none are drawn) and whether it is set right to left
//   scroll        for an element inside a scroll view's content: the view's path, its viewport's
//                 and its content's rectangles, and the axes that scroll
// The file opens with the frame, the screen's size and its density as the host reports it, and
// ends with the text meshes in view ("sceneTexts": the intro's lines, say), each with its path,
// the camera that sees it, its text and colour (its material's included), the screen bounds of
// its laid-out box and that camera's viewport on the screen.
#pragma once

#include <string>

#include "platform/backends/desktop/renderer/glyph_atlas.h"
#include "platform/engine/engine.h"

namespace app {

// Writes the dump of `engine`'s UI as it stands to `file`; false with `error` set when the file
// could not be written whole. `atlas` sets the glyphs (it is the dump's own: the renderer's is
// never touched).
[[nodiscard]] bool writeUiDump(engine::Engine& engine, engine::GlyphAtlas& atlas, const std::string& file,
                               std::string& error);

}  // namespace app
