/*
 * Turns a string into positioned, tinted glyph quads. For a label the text is decoded to tinted
 * code points, wrapped into lines, set by setLine(), and placed by linePen() and emitLine(); a
 * text mesh skips the wrapping and takes its line positions from layoutText(). Both builders share
 * the glyph atlas and note its generation at the start, because the texture coordinates in the
 * quads belong to that generation. If it has changed by the end, the whole block is built again.
 */
#include "platform/backends/desktop/renderer/text_block.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "platform/arabic.h"
#include "platform/engine/text_setting.h"
#include "platform/engine/utf8.h"

namespace engine {

namespace {


// Keeping the tint beside its code point lets lines be cut and trimmed without separate colour
// ranges to adjust.
struct RichChar {
    char32_t c;
    Color tint;
};
using RichLine = std::vector<RichChar>;

std::u32string decode(std::string_view utf8) {
    std::u32string out;
    appendCodePoints(utf8, out);
    return out;
}

std::string encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) appendUtf8(out, c);
    return out;
}

// Accepts exactly six or eight hexadecimal digits and leaves `out` untouched on failure. Non-ASCII
// characters are refused before the narrowing cast could turn them into digits.
bool parseHexColor(std::u32string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::string ascii;
    for (char32_t c : hex) {
        if (c > 127) return false;
        ascii.push_back(static_cast<char>(c));
    }
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, 16);
    if (ec != std::errc() || end != ascii.data() + ascii.size()) return false;
    // Six digits get full alpha, so both forms unpack alike: FF8000 becomes FF8000FF, giving red
    // 1, green about 0.5, blue 0 and alpha 1.
    if (hex.size() == 6) value = (value << 8) | 0xFFu;
    out = {static_cast<float>((value >> 24) & 0xFF) / 255.0f, static_cast<float>((value >> 16) & 0xFF) / 255.0f,
           static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f};
    return true;
}

// Step 1: the characters with their tints, tags removed.
RichLine readRichText(const std::u32string& text, bool rich) {
    RichLine out;
    // A stack, so that a closing tag returns to the enclosing colour. The white at the bottom is
    // never popped, which keeps tints.back() valid even with surplus closing tags.
    std::vector<Color> tints{Color::white};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == U'<') {
            const std::size_t close = text.find(U'>', i);
            if (close != std::u32string::npos) {
                // The view covers what stands between the brackets. A "<" with no ">" after it
                // does not get here and is kept as text.
                const std::u32string_view tag(text.data() + i + 1, close - i - 1);
                Color tint;
                bool known = true;
                // 7 is the length of "color=#". A colour that does not parse, such as <color=#12>,
                // falls through to the unknown case and is shown as written.
                if (tag.starts_with(U"color=#") && parseHexColor(tag.substr(7), tint))
                    tints.push_back(tint);
                else if (tag == U"/color")
                    tints.size() > 1 ? tints.pop_back() : void();
                else if (!(tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag.starts_with(U"size=") ||
                           tag == U"/size"))
                    known = false;
                if (known) {
                    // The loop's own increment then steps past the ">".
                    i = close;
                    continue;
                }
            }
        }
        out.push_back({text[i], tints.back()});
    }
    return out;
}

// Fills the caller's buffer and returns it, so that one allocation can serve many lines.
std::u32string& codePoints(const RichLine& chars, std::size_t begin, std::size_t end, std::u32string& out) {
    out.clear();
    for (std::size_t i = begin; i < end; ++i) out.push_back(chars[i].c);
    return out;
}

// Step 3 on characters already in display order: greedy lines no wider than `width`, each
// candidate line measured as it will be set, its ink included (lineSpan).
std::vector<RichLine> wrap(const RichLine& text, float width, const Font& font, int size) {
    // There is one line from the start, so even empty text yields a line; buildLabelBlock() counts
    // on that when it takes lines.size() - 1.
    std::vector<RichLine> lines(1);
    std::u32string candidate;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i].c == U'\n') {
            lines.emplace_back();
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end].c != U' ' && text[end].c != U'\n') ++end;
        if (end < text.size() && text[end].c == U' ') ++end;  // the word keeps its space
        RichLine& line = lines.back();
        // The trailing space is left out of the measurement: a word whose letters just fit is not
        // pushed down by the space after it.
        std::size_t wordEnd = end;
        while (wordEnd > i && text[wordEnd - 1].c == U' ') --wordEnd;
        // A width of zero or less turns wrapping off. An empty line takes its word unmeasured, so
        // a word wider than the box is placed rather than moved down again and again.
        if (width > 0.0f && !line.empty()) {
            codePoints(line, 0, line.size(), candidate);
            for (std::size_t k = i; k < wordEnd; ++k) candidate.push_back(text[k].c);
            // With a width of 100, a line "one two " and the word "three" are measured as "one two
            // three"; at a span of 105 the old line loses its trailing space and "three" opens a
            // new one.
            if (lineSpan(std::u32string_view(candidate), font, size) > width) {
                while (!lines.back().empty() && lines.back().back().c == U' ') lines.back().pop_back();
                lines.emplace_back();
            }
        }
        lines.back().insert(lines.back().end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                            text.begin() + static_cast<std::ptrdiff_t>(end));
        i = end;
    }
    // Trailing spaces would count in a line's advance and shift centred or right-aligned text.
    for (RichLine& line : lines)
        while (!line.empty() && line.back().c == U' ') line.pop_back();
    return lines;
}

// Step 2: wraps in reading order, measuring each candidate line in its shaped form, exactly as
// it will be set (its ink included, lineSpan), then shapes every line into display order.
std::vector<RichLine> wrapRightToLeft(const RichLine& text, float width, const Font& font, int size) {
    // The same options serve the measuring and the final shaping, so a line is shaped to the form
    // whose width was tested.
    ShapeOptions options;
    options.hinduDigits = false;
    std::u32string logical;
    for (const RichChar& rc : text) logical.push_back(rc.c);
    std::u32string wrapped;
    std::u32string line;
    auto shapedWidth = [&](const std::u32string& s) { return lineSpan(shapeArabic(encode(s), options), font, size); };
    std::size_t i = 0;
    // The bound is inclusive so that the last word, or the empty line after a final newline, still
    // reaches the branch that stores the pending line. The step to end + 1 then ends the loop.
    while (i <= logical.size()) {
        std::size_t end = i;
        while (end < logical.size() && logical[end] != U' ' && logical[end] != U'\n') ++end;
        const std::u32string word = logical.substr(i, end - i);
        // The space is put back only when the word joins the line, so a wrapped line has none at
        // the break.
        const std::u32string candidate = line.empty() ? word : line + U' ' + word;
        if (width > 0.0f && !line.empty() && shapedWidth(candidate) > width) {
            wrapped += line + U'\n';
            line = word;
        } else {
            line = candidate;
        }
        // A newline in the text or the end of the text closes the pending line, whatever its
        // width.
        if (end >= logical.size() || logical[end] == U'\n') {
            wrapped += line;
            if (end < logical.size()) wrapped += U'\n';
            line.clear();
        }
        i = end + 1;
    }
    // Shaping can change the number and order of the characters, so tints cannot be matched one to
    // one; the whole text takes the first one. buildLabelBlock() reads such text with tags off, so
    // that tint is white.
    const Color tint = text.empty() ? Color::white : text.front().tint;
    std::vector<RichLine> lines(1);
    // The newlines put in by the wrap come back out of the shaper and mark where to split.
    for (char32_t c : decode(shapeArabic(encode(wrapped), options))) {
        if (c == U'\n') {
            lines.emplace_back();
            continue;
        }
        if (c != U'\r') lines.back().push_back({c, tint});
    }
    return lines;
}

// The glyphs of one set line, its pen starting at (penX, baseline) in pixels of the layout
// size; each glyph takes the tint of the character that begins its cluster.
void emitLine(const GlyphLine& set, const RichLine& line, float penX, float baseline, int layoutSize, int rasterSize,
              GlyphAtlas& atlas, float unit, std::vector<GlyphQuad>& out) {
    // Scales bitmap pixels to layout pixels: at layout size 16 and raster size 48 it is 1/3, so a
    // bitmap 30 pixels wide covers 10.
    const float k = static_cast<float>(layoutSize) / static_cast<float>(rasterSize);
    for (const PlacedGlyph& placed : set.glyphs) {
        const AtlasGlyph g = atlas.glyph(*placed.face, rasterSize, placed.glyph);
        // Glyphs without a bitmap, such as a space, give no quad; their advance is already in the
        // positions of the glyphs after them.
        if (g.size.x <= 0.0f) continue;
        const float x = penX + placed.x, y = baseline + placed.y;
        GlyphQuad q;
        // bearing.y is the height of the bitmap's top above the baseline, and the bitmap hangs
        // down from there: a bearing of 20 and a height of 26 at k = 0.5 give a quad from -3 to
        // 10. `unit` then scales position and bitmap together.
        q.min = Vec2(x + g.bearing.x * k, y + (g.bearing.y - g.size.y) * k) * unit;
        q.max = Vec2(x + (g.bearing.x + g.size.x) * k, y + g.bearing.y * k) * unit;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        // The cluster is an index into the line's code points, so `line` must be the very
        // characters that `set` was made from.
        q.tint = placed.cluster < line.size() ? line[placed.cluster].tint : Color::white;
        out.push_back(q);
    }
}

// Where a line's pen starts in a box `boxWidth` wide from `boxLeft`: the alignment places the
// line's advance, and then, in a box of some width, the line moves by what its ink stands past
// an edge of the box (an Arabic tail left of its first glyph, a swash right of its pen), so a
// line that the wrap let through (its span fits) draws wholly inside.
float linePen(const GlyphLine& line, float boxLeft, float boxWidth, float share) {
    float pen = boxLeft + (boxWidth - line.width) * share;
    if (boxWidth <= 0.0f || line.glyphs.empty()) return pen;
    const float boxRight = boxLeft + boxWidth;
    // The left edge is tested last and so wins: ink wider than the box starts at the left edge and
    // runs out on the right.
    if (pen + line.inkRight > boxRight) pen = boxRight - line.inkRight;
    if (pen + line.inkLeft < boxLeft) pen = boxLeft - line.inkLeft;
    return pen;
}

}  // namespace

LabelRequest labelRequest(const TextLabel3D& label, const Font& font) {
    LabelRequest r;
    r.text = label.text;
    r.font = &font;
    r.layoutSize = std::max(1, label.fontSize);
    // Small labels are rasterised larger than they are laid out: size 10 gives 48, size 30 gives
    // 60. emitLine() scales the bitmaps back down.
    r.rasterSize = std::clamp(label.fontSize * 2, 48, GlyphAtlas::maxPixelSize);
    r.anchor = label.alignment;
    // The block is laid out in font pixels, so the offset is converted from the label's units.
    // boxSize stays at zero, which also turns wrapping off.
    r.boxMin = label.offset / label.unitsPerFontPixel();
    r.rightToLeft = label.rightToLeft && hasRightToLeftLetter(label.text);
    r.alignByGeometry = label.alignByGeometry;
    return r;
}

void buildLabelBlock(const LabelRequest& r, GlyphAtlas& atlas, TextBlock& out) {
    out.quads.clear();
    out.lineBox = {};
    // Noted before any glyph is requested, so that a change during the build shows at the end. An
    // empty request returns just below with no quads and an empty line box.
    out.atlasGeneration = atlas.generation();
    if (!r.font || r.text.empty()) return;
    const Font& font = *r.font;
    // Tags are read only in left-to-right text; in right-to-left text they stay as characters.
    const RichLine chars = readRichText(decode(r.text), r.richText && !r.rightToLeft);
    const std::vector<RichLine> lines = r.rightToLeft ? wrapRightToLeft(chars, r.boxSize.x, font, r.layoutSize)
                                                      : wrap(chars, r.boxSize.x, font, r.layoutSize);
    // All lines are set before any is placed, since both placing passes below reuse the results.
    std::vector<GlyphLine> set(lines.size());
    std::u32string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        setLine(codePoints(lines[i], 0, lines[i].size(), text), font, r.layoutSize, set[i]);
    const LineMetrics metrics = font.lineMetrics(r.layoutSize);
    const float pitch = metrics.lineHeight * r.lineSpacing;
    // Line spacing applies between lines and not after the last: three lines of height 20 at
    // spacing 1.5 make 30 * 2 + 20 = 80.
    const float blockHeight = pitch * static_cast<float>(lines.size() - 1) + metrics.lineHeight;
    const int anchor = static_cast<int>(r.anchor);
    // The anchor's value is row * 3 + column, rows counted from the upper one, so 5 means the
    // middle row, right column.
    const int column = anchor % 3, row = anchor / 3;
    const float share[] = {0.0f, 0.5f, 1.0f};
    // The block's top edge: the anchor's row places the block's height within the box's (an
    // empty box puts that point of the block on boxMin).
    float blockTop = r.boxMin.y + r.boxSize.y - (r.boxSize.y - blockHeight) * share[row];
    // The second pass runs only for alignByGeometry in the middle row: the ink's extent is known
    // once the quads exist, so the first pass measures it and the second places everything again
    // from the corrected top.
    for (int pass = 0; pass < 2; ++pass) {
        out.quads.clear();
        // The horizontal limits start inverted, so the first line sets both of them.
        out.lineBox = {std::numeric_limits<float>::max(), blockTop - blockHeight, std::numeric_limits<float>::lowest(),
                       blockTop};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const float penX = linePen(set[i], r.boxMin.x, r.boxSize.x, share[column]);
            out.lineBox.minX = std::min(out.lineBox.minX, penX);
            out.lineBox.maxX = std::max(out.lineBox.maxX, penX + set[i].width);
            // The first baseline lies one ascender below the block's top: with the top at 100, an
            // ascender of 15 and a pitch of 30, the baselines are 85, 55, 25.
            const float baseline = blockTop - metrics.ascender - pitch * static_cast<float>(i);
            emitLine(set[i], lines[i], penX, baseline, r.layoutSize, r.rasterSize, atlas, 1.0f, out.quads);
        }
        if (pass == 1 || !r.alignByGeometry || row != 1 || out.quads.empty()) break;
        float inkTop = out.quads.front().max.y, inkBottom = out.quads.front().min.y;
        for (const GlyphQuad& q : out.quads) {
            inkTop = std::max(inkTop, q.max.y);
            inkBottom = std::min(inkBottom, q.min.y);
        }
        const float centre = r.boxSize.y > 0.0f ? r.boxMin.y + r.boxSize.y / 2 : r.boxMin.y;
        // Ink from 10 to 30 has its middle at 20; if the centre is 25, the block moves up by 5.
        blockTop += centre - (inkTop + inkBottom) / 2;
    }
    // Quads made before the atlas changed generation hold texture coordinates of the old one, so
    // nothing of this block is kept. The call repeats until a build ends in the generation it
    // began in.
    if (atlas.generation() != out.atlasGeneration) buildLabelBlock(r, atlas, out);
}

// Places each line where layoutText() put it and leaves lineBox alone, which belongs to labels.
// The characters are split at newlines in step with the layout's lines, so both must see the same
// text.
void buildTextMeshBlock(std::string_view text, const Font& font, const TextLayoutSettings& settings, int rasterSize,
                        GlyphAtlas& atlas, TextBlock& out) {
    out.quads.clear();
    out.atlasGeneration = atlas.generation();
    const TextLayout layout = layoutText(text, font, settings);
    // A font size of zero or less means the font's own pixel size.
    const int size = settings.fontSize > 0 ? settings.fontSize : font.pixelSize();
    // The local length of one layout pixel. Line positions are divided by it below and emitLine()
    // multiplies by it again, so the glyph offsets, which are in pixels, are scaled along with
    // them.
    const float unit = kLocalUnitsPerFontPixel * settings.characterSize;
    const float ascender = font.lineMetrics(size).ascender;
    // Plain text, set line by line exactly as layoutText measured it.
    const RichLine chars = readRichText(decode(text), false);
    GlyphLine set;
    std::u32string lineText;
    std::size_t begin = 0;
    for (const TextLine& line : layout.lines) {
        std::size_t end = begin;
        while (end < chars.size() && chars[end].c != U'\n') ++end;
        RichLine laid(chars.begin() + static_cast<std::ptrdiff_t>(begin), chars.begin() + static_cast<std::ptrdiff_t>(end));
        // The carriage return of a CR LF ending would otherwise be set as a character.
        if (!laid.empty() && laid.back().c == U'\r') laid.pop_back();
        setLine(codePoints(laid, 0, laid.size(), lineText), font, size, set);
        emitLine(set, laid, line.left / unit, line.top / unit - ascender, size, rasterSize, atlas, unit, out.quads);
        // Steps over the newline but not past the end, so a last line without one leaves `begin`
        // at the end of the text.
        begin = std::min(end + 1, chars.size());
    }
    if (atlas.generation() != out.atlasGeneration) buildTextMeshBlock(text, font, settings, rasterSize, atlas, out);
}

}  // namespace engine
