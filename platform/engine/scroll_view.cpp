#include "platform/engine/scroll_view.h"

#include <algorithm>

namespace engine {

Vec2 ScrollView::scrollRange() const {
    const Vec2 shown = viewport.require().rectSize();
    const Vec2 whole = content.require().rectSize();
    return glm::max(whole - shown, Vec2(0.0f));
}

void ScrollView::scrollBy(Vec2 delta) {
    UiRect& rect = content.require();
    const Vec2 range = scrollRange();
    Vec2 p = rect.anchoredPosition;
    if (horizontal) p.x = std::clamp(p.x + delta.x, -range.x, 0.0f);
    if (vertical) p.y = std::clamp(p.y + delta.y, 0.0f, range.y);
    rect.anchoredPosition = p;
}

Vec2 ScrollView::normalizedPosition() const {
    const Vec2 range = scrollRange();
    const Vec2 p = content.require().anchoredPosition;
    return {range.x > 0.0f ? -p.x / range.x : 0.0f, range.y > 0.0f ? p.y / range.y : 0.0f};
}

}  // namespace engine
