#include "content/content_tables.h"

#include <algorithm>

#include "content/ar_notes.h"
#include "content/follows_camera.h"
#include "content/navigator_note.h"
#include "content/paragraph_assets.h"
#include "package/table_builder.h"
#include "paragraph/pragraph3d.h"
#include "platform/arabic.h"
#include "platform/engine/text_layout.h"
#include "shell/app_settings.h"

namespace content {

namespace {

using package::FieldKind;
using package::Json;
using package::LoadScope;
using package::TableOf;
using paragraph::Pragraph3D;

// The intro's font scale that makes its widest line `width` wide (in the intro camera's
// one-unit-wide view); the lines, font, font size and language are set before.
void fitLineWidth(Pragraph3D& p, float width) {
    if (!p.font) return;
    float widest = 0.0f;
    for (const std::string& line : p.lines) {
        engine::TextLayoutSettings s;
        s.fontSize = p.fontSize;
        const std::string shown = p.language == paragraph::Language::AR ? engine::shapeArabic(line) : line;
        widest = std::max(widest, engine::layoutText(shown, *p.font, s).bounds.width());
    }
    if (widest > 0.0f) p.fontScale = width / widest;
}

package::ComponentTable paragraphTable() {
    const std::vector<std::string> alignments{"left", "center", "Right"};
    return TableOf<Pragraph3D>("Pragraph3D")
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
                          spoken += clip ? clip->length : 0.0f;
                          p.SoundKeyframes.push_back(spoken);
                      }
                  })
        .property("font", FieldKind::font,
                  [](Pragraph3D& p, const Json&, LoadScope& scope) {
                      const ParagraphAssets assets = registerParagraphAssets(scope.engine().fonts());
                      p.font = assets.font;
                      p.fontMaterial = assets.fontMaterial;
                  },
                  [](const Pragraph3D& p) { return p.font ? Json("paragraph") : Json(); })
        .field("fontSize", &Pragraph3D::fontSize)
        .choice("language", &Pragraph3D::language, {"EN", "AR"})
        .field("fontScale", &Pragraph3D::fontScale)
        .property("lineWidth", FieldKind::number,
                  [](Pragraph3D& p, const Json& j, LoadScope&) { fitLineWidth(p, j.get<float>()); })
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
        .done();
}

}  // namespace

std::shared_ptr<const package::ComponentRegistry> contentRegistry() {
    static const std::shared_ptr<const package::ComponentRegistry> registry = [] {
        auto r = std::make_shared<package::ComponentRegistry>();
        package::addAppTables(*r);
        r->add(paragraphTable());
        r->add(TableOf<SceneNote>("SceneNote").done());
        r->add(TableOf<AnnotationNote>("AnnotationNote").done());
        r->add(TableOf<IntroNote>("IntroNote").done());
        r->add(TableOf<NavigatorNote>("NavigatorNote").done());
        r->add(TableOf<LanguageSceneNote>("LanguageSceneNote").field("code", &LanguageSceneNote::code).done());
        r->add(TableOf<FollowsCamera>("FollowsCamera")
                   // Follows the AR camera of the kept scene (the only object it follows).
                   .property("followsARCamera", FieldKind::boolean,
                             [](FollowsCamera& f, const Json& j, LoadScope&) {
                                 f.followed = j.get<bool>() ? shell::AppSettings::ARCamera : nullptr;
                             },
                             [](const FollowsCamera& f) {
                                 return Json(f.followed && f.followed == shell::AppSettings::ARCamera.get());
                             })
                   .done());
        return r;
    }();
    return registry;
}

}  // namespace content
