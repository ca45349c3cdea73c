// The text renderer's labels: rich 3D and UI labels, and the right-to-left UI label.
//
// Plain data that the text renderer reads when it draws. `color` is the base colour of the
// whole label (rich-text colour tags inside the text tint parts of it on top). `font` names a
// face registered in the engine's font library; empty means the default text face, and
// iconFace draws icons from their names (default_faces.h). A
// RightToLeftLabel takes its text in reading order, as a person would type it; the renderer
// turns it into display order, so callers never reverse or shape it themselves.
//
// A 3D label is set in the plane given by labelPlane: its object's local x-y plane, or, when
// it faces the camera, a plane through its object's position turned straight at the camera and
// upright in the view, at its object's world scale; it then reads head-on however its object
// or anything above it is turned, and, where the view would show its capitals less tall than
// its floor (labelCapFloor), it is drawn larger about its object's position until they are. In that plane one font pixel is
// kLocalUnitsPerFontPixel x characterSize units, and the anchor's point of the text lies on
// `offset`. A label with a plate stands on a rounded rectangle around its line box (text_plate.h
// says by how much); the plate's alpha is its colour's times the label's, so the two fade as one.
#pragma once

#include <string>

#include "platform/engine/color.h"
#include "platform/engine/component.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/transform.h"

namespace engine {

class Camera;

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
class TextLabel3D final : public Component, public LabelText {
public:
    bool facesCamera = false;
    // Its text in reading order, as a right-to-left label takes it: text that holds a
    // right-to-left letter goes through the Arabic shaper into display order when it is set.
    bool rightToLeft = false;
    float characterSize = 1.0f;
    Vec2 offset{0.0f};  // in the plane, in its object's local units
    Color plateColor = Color::clear;
    Color plateOutlineColor = Color::clear;
    // Pixels, for a label that faces the camera, in a view whose shorter side is at least 720 px.
    float minCapHeight = 0.0f;

    [[nodiscard]] float unitsPerFontPixel() const { return kLocalUnitsPerFontPixel * characterSize; }
};

// The world matrix of the plane a 3D label is set in (x right, y up, z away from the viewer),
// seen by `camera`, for text whose capitals are `capHeight` local units tall; its own object's
// world matrix when it does not face the camera.
[[nodiscard]] Mat4 labelPlane(const TextLabel3D& label, const Camera& camera, float capHeight);
// The smallest height in pixels a facing label's capitals show at in `camera`'s view:
// minCapHeight, lowered in proportion in a view whose shorter side is under 720 px.
[[nodiscard]] float labelCapFloor(const TextLabel3D& label, const Camera& camera);

// A rich-text label on a UI layer.
class UiRichLabel final : public Component, public LabelText {};

// A UI label for right-to-left text, given in reading order.
class RightToLeftLabel final : public Component, public LabelText {};

}  // namespace engine
