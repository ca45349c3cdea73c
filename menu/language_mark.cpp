/*
 * Compares the stored language code with this entry's own at each enabling and recolours the image
 * only on a match.
 */
#include "menu/language_mark.h"

namespace menu {

void LanguageMark::onEnabled() {
    const std::optional<std::string> stored = engine().settings().find(storedKey);
    inUse_ = stored && *stored == language;
    if (!inUse_) return;
    // An entry without an image still reports inUse().
    if (auto* image = getComponent<engine::UiImage>()) {
        image->color = selectedColor;
        image->outlineColor = outlineColor;
        image->outlineWidth = outlineWidth;
    }
}

}  // namespace menu
