/*
 * layoutText works in two passes, because a line cannot be placed before the widest one is known.
 * The first pass measures each line in font pixels and scales it to local units. The block's box
 * then follows from the anchor, and the second pass sets each line's left and top inside that box.
 */
#include "platform/engine/text_layout.h"

#include <algorithm>

#include "platform/engine/text_setting.h"

namespace engine {
namespace {

// The offset that moves a span [0, size] so that the anchor's share of it lands on 0.
[[nodiscard]] float anchorShift(int third, float size) {
    return third == 0 ? 0.0f : third == 1 ? -size / 2 : -size;
}

}  // namespace

TextLayout layoutText(std::string_view utf8, const Font& font, const TextLayoutSettings& settings) {
    const int pixelSize = settings.fontSize > 0 ? settings.fontSize : font.pixelSize();
    const float unitsPerPixel = kLocalUnitsPerFontPixel * settings.characterSize;

    TextLayout layout;
    layout.lineHeight = font.lineMetrics(pixelSize).lineHeight * unitsPerPixel;

    float blockWidth = 0;
    for (const SplitLine line : splitLines(utf8)) {
        TextLine laid;
        laid.width = lineWidth(line.text, font, pixelSize) * unitsPerPixel;
        blockWidth = std::max(blockWidth, laid.width);
        layout.lines.push_back(laid);
    }

    const float pitch = layout.lineHeight * settings.lineSpacing;
    // The list holds at least one line, so the unsigned size() - 1 does not wrap.
    const float blockHeight =
        pitch * static_cast<float>(layout.lines.size() - 1) + layout.lineHeight;

    // Anchors are listed row by row (upper, middle, lower), each row left, centre, right.
    const int anchor = static_cast<int>(settings.anchor);
    const float left = anchorShift(anchor % 3, blockWidth);
    // Rows count from the top while y points up, hence 2 - row: upperLeft (0) shifts by the full
    // height and puts the top on 0; lowerLeft (6) shifts by nothing.
    const float bottom = anchorShift(2 - anchor / 3, blockHeight);
    layout.bounds = TextBounds{left, bottom, left + blockWidth, bottom + blockHeight};

    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        const float slack = blockWidth - line.width;
        switch (settings.alignment) {
            case TextAlignment::left: line.left = left; break;
            case TextAlignment::center: line.left = left + slack / 2; break;
            case TextAlignment::right: line.left = left + slack; break;
        }
        line.top = layout.bounds.maxY - pitch * static_cast<float>(i);
    }
    return layout;
}

}  // namespace engine
