// A scroll view: a viewport rectangle and the content rectangle inside it that scrolls.
//
// The content is anchored and pivoted at its top-left corner, so at anchoredPosition (0, 0) its
// top-left corner lies on the viewport's: the rest position, where a page starts. Scrolling
// moves the content up (y grows) to bring what lies below into view, and left (x shrinks) to
// bring what lies to the right, never further than the content reaches past the viewport; a
// content that fits does not move. Only the axes that are switched on scroll.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/entity.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace engine {

class ScrollView final : public Component {
public:
    Ref<UiRect> viewport;
    Ref<UiRect> content;
    bool horizontal = false;
    bool vertical = true;

    // How far the content reaches past the viewport along each axis; 0 where it fits. Throws
    // MissingObjectError when the viewport or the content is gone.
    [[nodiscard]] Vec2 scrollRange() const;
    // Moves the content by `delta` pixels along the axes that scroll, kept within the range.
    void scrollBy(Vec2 delta);
    // Where the content stands in its range along each axis, 0 at rest to 1 at the far end
    // (0 where the content fits).
    [[nodiscard]] Vec2 normalizedPosition() const;
};

}  // namespace engine
