/*
 * Wraps the text to count its lines, keeping only the line being filled, then sets the last one to
 * find how far its ink hangs down. That line stays unshaped, so that words can still be appended;
 * copies are shaped for measuring.
 */
#include "platform/engine/label_wrap.h"

#include <algorithm>
#include <string>

#include "platform/arabic.h"
#include "platform/engine/text_plate.h"
#include "platform/engine/text_setting.h"

namespace engine {

LabelTextExtent measureLabelText(std::string_view text, bool rightToLeft, const Font& font, int pixelSize,
                                 float width) {
    rightToLeft = rightToLeft && hasRightToLeftLetter(text);
    ShapeOptions options;
    options.hinduDigits = false;
    const auto shown = [&](const std::string& s) { return rightToLeft ? shapeArabic(s, options) : s; };
    LabelTextExtent extent;
    extent.lines = 0;
    std::string line;
    std::size_t start = 0;
    // The "<=" gives the empty piece after a final line feed a line too: "a\n" counts 2, and empty
    // text 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view paragraph = text.substr(start, end - start);
        ++extent.lines;
        line.clear();
        std::size_t i = 0;
        while (i < paragraph.size()) {
            std::size_t j = paragraph.find(' ', i);
            if (j == std::string_view::npos) j = paragraph.size();
            const std::string_view word = paragraph.substr(i, j - i);
            // Repeated spaces yield empty words, skipped here, so a run between words measures as
            // one space.
            if (!word.empty()) {
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                if (!line.empty() && width > 0.0f && lineSpan(shown(candidate), font, pixelSize) > width) {
                    ++extent.lines;
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
            }
            i = j + 1;
        }
        start = end + 1;
    }
    extent.lines = std::max(extent.lines, 1);

    const LineMetrics metrics = font.lineMetrics(pixelSize);
    GlyphLine last;
    std::u32string lastText;
    appendCodePoints(shown(line), lastText);
    setLine(lastText, font, pixelSize, last);
    const float lines = static_cast<float>(extent.lines);
    const float lastBaseline = metrics.ascender + metrics.lineHeight * (lines - 1.0f);
    // inkBottom is negative below the baseline: with ascender 15, line height 20 and 2 lines, the
    // last baseline is at 35, and ink at -8 makes the height 43, not 40.
    extent.height = std::max(lines * metrics.lineHeight, lastBaseline - last.inkBottom);
    return extent;
}

}  // namespace engine
