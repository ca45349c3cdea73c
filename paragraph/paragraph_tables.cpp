/*
 * Registers the table that maps a file's fields onto the settings of Pragraph3D. Plain fields go
 * straight to members, while the property setters work values out: clip lengths become keyframes,
 * a wanted line width becomes a font scale, and the app's callback supplies the font and its
 * material. The two width setters measure with what the panel holds at that moment, so the fields
 * they read have to be in place before them.
 */
#include "paragraph/paragraph_tables.h"

#include <algorithm>
#include <string>
#include <vector>

#include "package/table_builder.h"
#include "paragraph/pragraph3d.h"
#include "platform/arabic.h"
#include "platform/engine/text_layout.h"

namespace paragraph {

namespace {

using package::FieldKind;
using package::Json;
using package::LoadScope;
using package::TableOf;

// The intro's font scale that makes its widest line `width` wide (in the intro camera's
// one-unit-wide view), 0 without a font or a line; the lines, font, font size and language are
// set before.
float scaleForLineWidth(const Pragraph3D& p, float width) {
    if (!p.font) return 0.0f;
    float widest = 0.0f;
    for (const std::string& line : p.lines) {
        engine::TextLayoutSettings s;
        // The layout uses fontSize without any scale, so the quotient is the scale itself: a
        // widest line of 250 and a wanted width of 0.75 give 0.003. Arabic is measured in its
        // shaped form because that is the form the plate shows.
        s.fontSize = p.fontSize;
        const std::string shown = p.language == Language::AR ? engine::shapeArabic(line) : line;
        widest = std::max(widest, engine::layoutText(shown, *p.font, s).bounds.width());
    }
    return widest > 0.0f ? width / widest : 0.0f;
}

}  // namespace

void addParagraphTables(package::ComponentRegistry& r, const ParagraphTableOptions& options) {
    // The names stand in the order of Alignment's values 0, 1 and 2; keep both in step when adding
    // one.
    const std::vector<std::string> alignments{"left", "center", "Right"};
    r.add(TableOf<Pragraph3D>("Pragraph3D")
              .field("BGColor", &Pragraph3D::BGColor)
              .field("textColor", &Pragraph3D::textColor)
              .field("lines", &Pragraph3D::lines)
              .field("sound", &Pragraph3D::sound)
              .field("SoundKeyframes", &Pragraph3D::SoundKeyframes)
              // Each line's keyframe where the spoken lines before it end: the clips' lengths added up.
              .property("lineClips", FieldKind::audioClipList,
                        [](Pragraph3D& p, const Json& clips, LoadScope& scope) {
                            p.SoundKeyframes.clear();
                            float spoken = 0.0f;
                            for (const Json& c : clips) {
                                const engine::AudioClipRef clip = scope.audio(c);
                                // The sum already includes this clip, so entry i is the time at
                                // which line i + 1 enters: clips of 2, 3 and 1.5 s give 2, 5 and
                                // 6.5. A missing clip counts as 0 s and repeats the time before
                                // it.
                                spoken += clip ? clip->length : 0.0f;
                                p.SoundKeyframes.push_back(spoken);
                            }
                        })
              .property("font", FieldKind::font,
                        [font = options.font](Pragraph3D& p, const Json&, LoadScope& scope) {
                            // `font` is the setter's own copy of the callback, so it does not
                            // depend on the options argument living on.
                            if (!font) return;
                            ParagraphFont given = font(scope.engine());
                            p.font = given.font;
                            p.fontMaterial = std::move(given.material);
                        },
                        [](const Pragraph3D& p) { return p.font ? Json("paragraph") : Json(); })
              .field("fontSize", &Pragraph3D::fontSize)
              .choice("language", &Pragraph3D::language, {"EN", "AR"})
              .field("fontScale", &Pragraph3D::fontScale)
              .property("lineWidth", FieldKind::number,
                        [](Pragraph3D& p, const Json& j, LoadScope&) {
                            // A width that cannot be measured gives 0 and leaves fontScale as it
                            // was.
                            if (const float scale = scaleForLineWidth(p, j.get<float>()); scale > 0.0f) p.fontScale = scale;
                        })
              // The widest line's width on a landscape screen, whose view is lower than it is wide.
              .property("landscapeLineWidth", FieldKind::number,
                        [](Pragraph3D& p, const Json& j, LoadScope&) {
                            // Here a 0 is stored, which shownFontScale takes as having no
                            // landscape scale.
                            p.landscapeFontScale = scaleForLineWidth(p, j.get<float>());
                        })
              .field("lineSpace", &Pragraph3D::lineSpace)
              .field("innerLineSpace", &Pragraph3D::innerLineSpace)
              .field("textMargin", &Pragraph3D::textMargin)
              .choice("PragraphAlignment", &Pragraph3D::PragraphAlignment, alignments)
              .field("HasAudio", &Pragraph3D::HasAudio)
              .field("tag", &Pragraph3D::tag)
              .field("ok", &Pragraph3D::ok)
              .choice("OKButtonAlignment", &Pragraph3D::OKButtonAlignment, alignments)
              .field("close", &Pragraph3D::close)
              .field("ButtonTxt", &Pragraph3D::ButtonTxt)
              .field("ButtonColor", &Pragraph3D::ButtonColor)
              .choice("animationType", &Pragraph3D::animationType, {"upDown", "downUp"})
              .done());
}

}  // namespace paragraph
