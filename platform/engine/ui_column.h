// A column of UI elements whose heights follow their text: the reading pages' paragraphs, which
// wrap to more lines on a narrow screen and fewer on a wide one, stand one under the other
// without gaps or overlaps at every size.
//
// Every frame, in the per-frame phase (so before drawing and before the UI pointer reads the
// rectangles), the active children of the column's object that have a UiRect are stacked from
// the top of the object's rectangle, `spacing` units apart, in child order:
//   1. a child's height is the height of its label's text (a UiRichLabel or RightToLeftLabel on
//      the child) wrapped to the child's width, as the text path wraps, stacks and draws it at
//      the layer's scale (label_wrap.h: its lines' boxes and the ink of its last line's
//      descenders); a child without a label keeps its own height;
//   2. its rectangle is set to stand at that place: anchored along the column's top edge, its
//      pivot at its top, its anchored y the depth reached so far;
//   3. the column's own height becomes the depth of the last child's lower edge.
// The measure runs again only when the column's width, the layer's scale or its children's
// texts have changed; between those frames nothing is measured and nothing allocated.
#pragma once

#include <cstddef>

#include "platform/engine/component.h"

namespace engine {

class UiColumn final : public Component {
public:
    float spacing = 0.0f;

    // Lays the children out now (the per-frame step calls it).
    void layOut();

protected:
    void everyFrame() override;

private:
    float laidWidth_ = -1.0f;
    float laidScale_ = -1.0f;
    std::size_t laidTexts_ = 0;
};

}  // namespace engine
