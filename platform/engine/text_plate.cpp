/*
 * Measures a label in font pixels: labelLineBox sets the lines and anchors their box, and
 * plateAround pads such a box in shares of the font size. labelCapHeight alone answers in local
 * units. Font sizes below 1 count as 1 in all three.
 */
#include "platform/engine/text_plate.h"

#include <algorithm>
#include <string>

#include "platform/arabic.h"
#include "platform/engine/text_setting.h"
#include "platform/engine/utf8.h"

namespace engine {

// Walks the bytes in place: the UI asks this of every right-to-left label every frame.
bool hasRightToLeftLetter(std::string_view utf8) {
    for (const Utf8Char ch : utf8Characters(utf8)) {
        const char32_t c = ch.codePoint;
        // The first range runs from the Hebrew block through the Arabic ones; the other two hold
        // presentation forms, so text that is already shaped counts as well.
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF)) return true;
    }
    return false;
}

TextBounds labelLineBox(const TextLabel3D& label, const Font& font) {
    const int size = std::max(1, label.fontSize);
    const bool rightToLeft = label.rightToLeft && hasRightToLeftLetter(label.text);
    ShapeOptions options;
    options.hinduDigits = false;
    float width = 0.0f;
    int lines = 0;
    std::string_view rest = label.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        width = std::max(width, rightToLeft ? lineWidth(shapeArabic(line, options), font, size) : lineWidth(line, font, size));
        ++lines;
        // Leaves before remove_prefix, since npos + 1 would wrap to 0 and the loop would never
        // end. A final line break still yields an empty last line: "a\n" counts two.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    const float height = font.lineMetrics(size).lineHeight * static_cast<float>(lines);
    const int anchor = static_cast<int>(label.alignment);
    const float share[] = {0.0f, 0.5f, 1.0f};
    const Vec2 at = label.offset / label.unitsPerFontPixel();
    TextBounds box;
    // Column and row come from the anchor's index: 4 is column 1, row 1, so the box reaches half
    // its width and half its height to each side of the offset.
    box.minX = at.x - width * share[anchor % 3];
    box.maxX = box.minX + width;
    box.maxY = at.y + height * share[anchor / 3];
    box.minY = box.maxY - height;
    return box;
}

TextPlate plateAround(const TextBounds& lineBox, int fontSize) {
    const auto em = static_cast<float>(std::max(1, fontSize));
    TextPlate plate;
    // At font size 20 the padding is 9 at the sides and 4 above and below, the radius 7 and the
    // outline 1.6.
    plate.box = {lineBox.minX - 0.45f * em, lineBox.minY - 0.2f * em, lineBox.maxX + 0.45f * em,
                 lineBox.maxY + 0.2f * em};
    plate.radius = 0.35f * em;
    plate.outlineWidth = 0.08f * em;
    return plate;
}

float labelCapHeight(const TextLabel3D& label, const Font& font) {
    return font.lineMetrics(std::max(1, label.fontSize)).capHeight * label.unitsPerFontPixel();
}

}  // namespace engine
