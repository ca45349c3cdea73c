/*
 * Registers the text and icon faces by name; a text face already present ends the call before the
 * icon face is even looked up.
 */
#include "platform/engine/default_faces.h"

#include <array>

namespace engine {

const Font* addDefaultFaces(FontLibrary& fonts) {
    if (const Font* text = fonts.findFont(textFace)) return text;
    constexpr std::array<std::string_view, 3> textFamilies{"Noto Sans", "Noto Sans Arabic", "DejaVu Sans"};
    const Font* text = fonts.addFamilies(textFace, textFamilies).font;
    if (!fonts.findFont(iconFace)) static_cast<void>(fonts.addFamily(iconFace, "Material Icons"));
    return text;
}

}  // namespace engine
