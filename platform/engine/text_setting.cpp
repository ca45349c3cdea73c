/*
 * Turns one line of text into placed glyphs and measures it. setLine cuts the line into runs of
 * one face and one script, and HarfBuzz shapes each run in font units, which are then scaled to
 * pixels. One unrounded pen position passes from run to run, so rounding errors do not add up
 * along the line. The width and span functions are setLine on per-thread scratch storage, which
 * the next call on that thread overwrites. Every run is shaped left to right, so right-to-left
 * text must arrive in display order.
 */
#include "platform/engine/text_setting.h"

#include <hb.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One HarfBuzz buffer and one scratch text and line per thread, reused from line to line.
struct Scratch {
    hb_buffer_t* buffer = hb_buffer_create();
    std::u32string text;
    GlyphLine line;

    Scratch() = default;
    // A copy would hold the same buffer and destroy it a second time.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ~Scratch() { hb_buffer_destroy(buffer); }
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

[[nodiscard]] UScriptCode scriptOf(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
    // A failed lookup counts as common, so the character stays with its neighbours instead of
    // forcing a new run.
    return U_FAILURE(status) ? USCRIPT_COMMON : script;
}

// Spaces, digits and most punctuation are common and many combining marks are inherited: they fit
// a run of any script.
[[nodiscard]] bool ownsNoScript(UScriptCode script) {
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_UNKNOWN;
}

[[nodiscard]] hb_script_t harfBuzzScript(UScriptCode script) {
    if (ownsNoScript(script)) return HB_SCRIPT_COMMON;
    const char* tag = uscript_getShortName(script);  // ISO 15924, as HarfBuzz names scripts
    return tag ? hb_script_from_string(tag, -1) : HB_SCRIPT_COMMON;
}

// The end of the run that begins at `begin` in `face` (step 1).
[[nodiscard]] std::size_t runEnd(std::u32string_view text, std::size_t begin, const Font& font, const Font& face,
                                 UScriptCode& script) {
    // A run holds at least its first character, whatever its face or script, so setLine always
    // moves forward.
    std::size_t end = begin + 1;
    for (; end < text.size(); ++end) {
        const char32_t c = text[end];
        const UScriptCode own = scriptOf(c);
        if (ownsNoScript(own)) {
            // Kept while the run's face has it, or while no face has it at all.
            if (face.hasGlyph(c) || !font.faceFor(c).hasGlyph(c)) continue;
            break;
        }
        // Faces are compared by address, so two Font objects are two faces even if they have the
        // same glyphs.
        if (&font.faceFor(c) != &face) break;
        // A run that starts with script-less characters takes the first real script it meets:
        // "(abc" is one Latin run if one face serves it all. The caller's `script` changes too,
        // and shapeRun needs that result.
        if (ownsNoScript(script))
            script = own;
        else if (own != script)
            break;
    }
    return end;
}

// Widens the line's ink by one glyph's outline box, its origin at (x, y) pixels.
void addInk(const Font& face, std::uint32_t glyph, float x, float y, double scale, bool& first, GlyphLine& out) {
    hb_glyph_extents_t e{};
    // A glyph without an outline, such as a space, must not stretch the ink box; it still advances
    // the pen in shapeRun.
    if (!hb_font_get_glyph_extents(face.harfBuzzFont(), glyph, &e) || e.width == 0 || e.height == 0) return;
    // y_bearing is the top of the box and height runs downwards (negative).
    const float left = x + static_cast<float>(std::floor(e.x_bearing * scale));
    // Edges round outwards so that partly covered pixels count. At scale 0.02, a y_bearing of 710
    // and a height of -720 give 14.2 and -0.2, so the top is 15 and the bottom -1.
    const float right = x + static_cast<float>(std::ceil((e.x_bearing + e.width) * scale));
    const float top = y + static_cast<float>(std::ceil(e.y_bearing * scale));
    const float bottom = y + static_cast<float>(std::floor((e.y_bearing + e.height) * scale));
    // The first inked glyph sets the box outright; merging it with the zeros from setLine would
    // always pull the origin in.
    if (first) {
        out.inkLeft = left, out.inkRight = right, out.inkTop = top, out.inkBottom = bottom;
        first = false;
        return;
    }
    out.inkLeft = std::min(out.inkLeft, left);
    out.inkRight = std::max(out.inkRight, right);
    out.inkTop = std::max(out.inkTop, top);
    out.inkBottom = std::min(out.inkBottom, bottom);
}

// Shapes [begin, end) of `text` in `face` and appends its glyphs to `out`, advancing `pen`
// (exact pixels).
void shapeRun(std::u32string_view text, std::size_t begin, std::size_t end, const Font& face, UScriptCode script,
              int pixelSize, hb_buffer_t* buffer, double& pen, bool& noInkYet, GlyphLine& out) {
    hb_buffer_clear_contents(buffer);
    // HarfBuzz gets the whole line with the run marked inside it, so it can see the neighbouring
    // characters, and cluster values index the line, not the run.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(begin), static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, harfBuzzScript(script));
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    // Only a run that touches an end of the line is flagged as the beginning or end of text; an
    // inner run has neighbours there.
    if (begin == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (end == text.size()) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(face.harfBuzzFont(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    const double scale = static_cast<double>(pixelSize) / static_cast<double>(face.unitsPerEm());
    for (unsigned i = 0; i < count; ++i) {
        PlacedGlyph g;
        g.face = &face;
        g.glyph = infos[i].codepoint;
        g.cluster = infos[i].cluster;
        // Only the stored position is rounded, never the pen: three advances of 10.4 end at 31,
        // where rounding each advance would give 30.
        g.x = static_cast<float>(std::round(pen + positions[i].x_offset * scale));
        g.y = static_cast<float>(std::round(positions[i].y_offset * scale));
        out.glyphs.push_back(g);
        addInk(face, g.glyph, g.x, g.y, scale, noInkYet, out);
        pen += positions[i].x_advance * scale;
    }
}

}  // namespace

void setLine(std::u32string_view text, const Font& font, int pixelSize, GlyphLine& out) {
    out.glyphs.clear();
    out.width = 0;
    out.inkLeft = out.inkRight = out.inkBottom = out.inkTop = 0;
    bool noInkYet = true;
    // Must come before the first shapeRun, which divides this size by the units per em to get its
    // scale.
    if (pixelSize <= 0) pixelSize = font.pixelSize();
    hb_buffer_t* buffer = scratch().buffer;
    double pen = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const Font& face = font.faceFor(text[begin]);
        UScriptCode script = scriptOf(text[begin]);
        const std::size_t end = runEnd(text, begin, font, face, script);
        shapeRun(text, begin, end, face, script, pixelSize, buffer, pen, noInkYet, out);
        begin = end;
    }
    out.width = static_cast<float>(std::round(pen));
}

float GlyphLine::span() const {
    // Ink may stick out of the advance width: width 20 with ink from -2 to 23 spans 25. Ink that
    // stays within the width leaves the span equal to it.
    return glyphs.empty() ? width : std::max(width, inkRight) - std::min(0.0f, inkLeft);
}

float lineWidth(std::u32string_view text, const Font& font, int pixelSize) {
    GlyphLine& line = scratch().line;
    setLine(text, font, pixelSize, line);
    return line.width;
}

float lineWidth(std::string_view utf8, const Font& font, int pixelSize) {
    std::u32string& text = scratch().text;
    text.clear();
    appendCodePoints(utf8, text);
    // The view points into the scratch text, which stays intact because setLine writes only to the
    // scratch buffer and line.
    return lineWidth(std::u32string_view(text), font, pixelSize);
}

float lineSpan(std::u32string_view text, const Font& font, int pixelSize) {
    GlyphLine& line = scratch().line;
    setLine(text, font, pixelSize, line);
    return line.span();
}

float lineSpan(std::string_view utf8, const Font& font, int pixelSize) {
    std::u32string& text = scratch().text;
    // appendCodePoints adds to what is there, so the previous line must be cleared first.
    text.clear();
    appendCodePoints(utf8, text);
    return lineSpan(std::u32string_view(text), font, pixelSize);
}

}  // namespace engine
