/*
 * Describes the components of this namespace to the package loader: each gets a table that ties
 * the names used in scene data to members, conversions or callable operations. addArTables builds
 * the tables one after another and hands them to the registry, and most are plain lists of fields.
 * The exceptions carry logic of their own: a clip that brings its captions along, a keyframe
 * worked out from the narration's length, and the caption bar, whose font comes from the caller's
 * options.
 */
#include "ar/ar_tables.h"

#include "ar/annotated_scene.h"
#include "ar/auto_play.h"
#include "ar/book_mode.h"
#include "ar/caption_bar.h"
#include "ar/cursor.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/guided_tour.h"
#include "ar/main_script.h"
#include "ar/page_swipe.h"
#include "ar/page_bar.h"
#include "ar/scene_scale.h"
#include "ar/scene_annotation.h"
#include "ar/ui_handler.h"
#include "package/table_builder.h"

namespace ar {

using package::Codec;
using package::FieldKind;
using package::Json;
using package::LoadScope;
using package::TableOf;

namespace {

// Ties a name to one member of the bar's nested style. V is deduced from the member pointer, and
// Codec<V> then supplies the field kind, the reading and the writing, so colours and sizes go
// through the same helper. The lambdas capture the pointer by value, since they outlive this call.
template <class V>
void captionStyleField(TableOf<CaptionBar>& table, const char* name, V CaptionStyle::*member) {
    table.property(name, Codec<V>::kind,
                   [member](CaptionBar& c, const Json& j, LoadScope& s) { c.style.*member = Codec<V>::read(j, s); },
                   [member](const CaptionBar& c) { return Codec<V>::write(c.style.*member); });
}

// The caption bar measures its lines with the font the options give; its look is named field
// by field, so a scene takes each from the theme.
package::ComponentTable captionBarTable(const ArTableOptions& options) {
    TableOf<CaptionBar> captions("CaptionBar");
    // The value in the data is not looked at: whatever it is, the font comes from the captionFont
    // option, called with the engine being loaded into. If the option is empty, the bar's font
    // stays as it was. Writing gives "paragraph" for a bar with a font and an empty value for one
    // without. The option is copied into the lambda, so the table does not depend on the lifetime
    // of options.
    captions.property("font", FieldKind::font,
                      [font = options.captionFont](CaptionBar& c, const Json&, LoadScope& scope) {
                          if (font) c.font = font(scope.engine());
                      },
                      [](const CaptionBar& c) { return c.font ? Json("paragraph") : Json(); });
    captionStyleField(captions, "background", &CaptionStyle::background);
    captionStyleField(captions, "textColor", &CaptionStyle::text);
    captionStyleField(captions, "fontSize", &CaptionStyle::fontSize);
    captionStyleField(captions, "paddingX", &CaptionStyle::paddingX);
    captionStyleField(captions, "paddingY", &CaptionStyle::paddingY);
    captionStyleField(captions, "cornerRadius", &CaptionStyle::cornerRadius);
    captionStyleField(captions, "marginSide", &CaptionStyle::marginSide);
    captionStyleField(captions, "marginBottom", &CaptionStyle::marginBottom);
    return captions.done();
}

}  // namespace

// The strings are the names that scene data goes by, apart from the C++ identifiers: a member can
// be renamed freely, but a changed string no longer matches existing data. Of the options, only
// the caption bar's table makes use.
void addArTables(package::ComponentRegistry& r, const ArTableOptions& options) {
    // The operations are calls made by name, not stored values. skipIntro and repeatIntro take no
    // argument; enableAudio declares a boolean one and reads it from the JSON it is given.
    r.add(TableOf<UIHandler>("UIHandler")
              .ref("Intro", &UIHandler::Intro, "Pragraph3D")
              .field("IntroPanel", &UIHandler::IntroPanel)
              .field("InstructionPanel", &UIHandler::InstructionPanel)
              .field("MenuCanvas", &UIHandler::MenuCanvas)
              .field("HomeCanvas", &UIHandler::HomeCanvas)
              .operation("skipIntro", [](UIHandler& u) { u.skipIntro(); })
              .operation("repeatIntro", [](UIHandler& u) { u.repeatIntro(); })
              .operation("enableAudio", FieldKind::boolean, [](UIHandler& u, const Json& j) { u.enableAudio(j.get<bool>()); })
              .done());
    // The last argument is the name under which the scenes' own table is registered just below, so
    // the two strings must stay the same.
    r.add(TableOf<MainScript>("MainScript").refs("scenes", &MainScript::scenes, "AnnotatedScene").done());
    r.add(TableOf<AnnotatedScene>("AnnotatedScene")
              // The clip, and its cue list beside it for the captions.
              .property("sound", FieldKind::audioClip,
                        [](AnnotatedScene& s, const Json& j, LoadScope& scope) {
                            // Clip and captions are read from the same value, so they cannot come
                            // from different narrations. Only the clip is written back, as the
                            // captions follow from it.
                            s.sound = scope.audio(j);
                            s.captions = scope.captions(j);
                        },
                        [](const AnnotatedScene& s) { return Codec<engine::AudioClipRef>::write(s.sound); })
              .field("SceneBorder", &AnnotatedScene::SceneBorder)
              .field("title", &AnnotatedScene::title)
              .done());
    // The choice names stand in the order of the AnimationDirection values, up = 0 to right = 3; a
    // change to one order needs the same change to the other.
    r.add(TableOf<SceneAnnotation>("SceneAnnotation")
              .choice("animationDirection", &SceneAnnotation::animationDirection, {"up", "down", "left", "right"})
              .field("audioKeyFrame", &SceneAnnotation::audioKeyFrame)
              // The keyframe as a fraction of the narration of the annotated scene above, so
              // that it falls inside the narration however long the spoken clip turns out.
              .property("audioKeyFraction", FieldKind::number,
                        [](SceneAnnotation& a, const Json& j, LoadScope&) {
                            // The parent scene is looked up while this value is being read, so its
                            // sound must have been read by then. With no scene above, or no clip
                            // on it yet, the length counts as 0 and the keyframe becomes 0.
                            const AnnotatedScene* scene = a.object().componentInParent<AnnotatedScene>();
                            const float length = scene && scene->sound ? scene->sound->length : 0.0f;
                            // A fraction of 0.25 with a 40 s narration gives a keyframe at 10 s.
                            // The result goes into the same member that audioKeyFrame sets
                            // directly, so when both are given the one read later wins. There is
                            // no writer for the fraction, since only the seconds are kept.
                            a.audioKeyFrame = j.get<float>() * length;
                        })
              .field("animationDuration", &SceneAnnotation::animationDuration)
              .field("audioSync", &SceneAnnotation::audioSync)
              .done());
    // These five tables have no fields: the components can be named in scene data, but there is
    // nothing to set on them there.
    r.add(TableOf<cursor>("cursor").done());
    r.add(TableOf<AutoPlay>("AutoPlay").done());
    r.add(TableOf<BookMode>("BookMode").done());
    r.add(TableOf<PageSwipe>("PageSwipe").done());
    r.add(TableOf<SceneScale>("SceneScale").done());
    // Each of these names sets one member directly, with no step in between, so a value takes
    // effect independently of the order in which the others are read.
    r.add(TableOf<PageBar>("PageBar")
              .field("entryColor", &PageBar::entryColor)
              .field("textColor", &PageBar::textColor)
              .field("visitedTextColor", &PageBar::visitedTextColor)
              .field("openOutline", &PageBar::openOutline)
              .field("shadowColor", &PageBar::shadowColor)
              .field("cornerRadius", &PageBar::cornerRadius)
              .field("openOutlineWidth", &PageBar::openOutlineWidth)
              .field("fontSize", &PageBar::fontSize)
              .field("gap", &PageBar::gap)
              .field("top", &PageBar::top)
              .field("margin", &PageBar::margin)
              .field("entryHeight", &PageBar::entryHeight)
              .field("minEntryWidth", &PageBar::minEntryWidth)
              .field("padding", &PageBar::padding)
              .done());
    // Besides the look, this table takes the prompt, so the wording can be set from scene data and
    // needs no change in code.
    r.add(TableOf<GuidedTour>("GuidedTour")
              .field("prompt", &GuidedTour::prompt)
              .field("color", &GuidedTour::color)
              .field("textColor", &GuidedTour::textColor)
              .field("cornerRadius", &GuidedTour::cornerRadius)
              .field("fontSize", &GuidedTour::fontSize)
              .field("bottom", &GuidedTour::bottom)
              .field("size", &GuidedTour::size)
              .done());
    // Has nothing to set but must still be registered: an AnnotatedScene searches its parents for
    // this component and takes its pause controller from it.
    r.add(TableOf<CustomTrackableEventHandler>("CustomTrackableEventHandler").done());
    // Built by its own function because its fields lie inside a nested style and its font depends
    // on the options, which the plain field calls above do not cover.
    r.add(captionBarTable(options));
}

}  // namespace ar
