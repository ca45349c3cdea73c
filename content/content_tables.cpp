#include "content/content_tables.h"

#include <algorithm>

#include "ar/ar_tables.h"
#include "ar/caption_bar.h"
#include "content/ar_notes.h"
#include "content/follows_camera.h"
#include "content/gate_scene.h"
#include "content/main_scene.h"
#include "content/navigator_note.h"
#include "content/paragraph_assets.h"
#include "gate/gate_tables.h"
#include "menu/menu_tables.h"
#include "motion/motion_tables.h"
#include "navigation/navigation_tables.h"
#include "package/table_builder.h"
#include "paragraph/pragraph3d.h"
#include "platform/arabic.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/text_layout.h"
#include "shell/app_settings.h"
#include "shell/shell_tables.h"

namespace content {

namespace {

using package::FieldKind;
using package::Json;
using package::LoadScope;
using package::TableOf;
using paragraph::Pragraph3D;

// The intro's font scale that makes its widest line `width` wide (in the intro camera's
// one-unit-wide view), 0 without a font or a line; the lines, font, font size and language are
// set before.
float scaleForLineWidth(const Pragraph3D& p, float width) {
    if (!p.font) return 0.0f;
    float widest = 0.0f;
    for (const std::string& line : p.lines) {
        engine::TextLayoutSettings s;
        s.fontSize = p.fontSize;
        const std::string shown = p.language == paragraph::Language::AR ? engine::shapeArabic(line) : line;
        widest = std::max(widest, engine::layoutText(shown, *p.font, s).bounds.width());
    }
    return widest > 0.0f ? width / widest : 0.0f;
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
                  [](Pragraph3D& p, const Json& j, LoadScope&) {
                      if (const float scale = scaleForLineWidth(p, j.get<float>()); scale > 0.0f) p.fontScale = scale;
                  })
        // The widest line's width on a landscape screen, whose view is lower than it is wide.
        .property("landscapeLineWidth", FieldKind::number,
                  [](Pragraph3D& p, const Json& j, LoadScope&) {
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
        .done();
}

// The gate as the run has it: the run's version file address overrides the file's, and the
// gate takes its services from the content's platform holder, with the run's version name
// override. A relative version file address is a file of the package.
gate::GateTableOptions gateTableOptions(const ContentOptions& options) {
    gate::GateTableOptions g;
    g.versionUrl = options.versionUrl;
    g.appVersion = options.appVersion;
    g.servicesHolder = "GatePlatform";
    const std::filesystem::path root = options.package ? options.package->root : std::filesystem::path();
    g.versionFile = [root](const std::string& given, engine::Engine& e) {
        const std::string url = versionFileUrl(given, root);
        // openContentPackage refuses a package without its version file; one loaded unchecked
        // gets no address, so the gate reads nothing outside its package and its check ends as
        // a connection error.
        std::string why;
        if (url != given && !package::fileInside(root, given, why)) {
            e.log().write("Gate: the version file '" + engine::escapeForLog(given) + "' " + why);
            return std::string();
        }
        return url;
    };
    return g;
}

// The content's own pieces of the gate: the platform holder, made with the run's network
// switch, HTTP client and version-request limits, and the dialog echo.
void addGatePieces(package::ComponentRegistry& r, const ContentOptions& options) {
    const std::string network = options.network;
    engine::HttpClient* const http = options.http;
    const engine::HttpOptions versionRequest = options.versionRequest;
    r.add(TableOf<GatePlatform>("GatePlatform")
              .addedBy([network, http, versionRequest](engine::SceneObject& o) -> GatePlatform& {
                           return o.addComponent<GatePlatform>(network, http, versionRequest);
                       },
                       [] { return std::make_unique<GatePlatform>(); })
              .done());
    r.add(TableOf<DialogEcho>("DialogEcho")
              .ref("gate", &DialogEcho::gate, "ConnectionManager")
              .ref("permission", &DialogEcho::permission, "CameraPermission")
              .done());
}

template <class V>
void captionStyleField(TableOf<ar::CaptionBar>& table, const char* name, V ar::CaptionStyle::*member) {
    table.property(name, package::Codec<V>::kind,
                   [member](ar::CaptionBar& c, const Json& j, LoadScope& s) { c.style.*member = package::Codec<V>::read(j, s); },
                   [member](const ar::CaptionBar& c) { return package::Codec<V>::write(c.style.*member); });
}

std::shared_ptr<package::ComponentRegistry> makeRegistry(const ContentOptions& options) {
    auto r = std::make_shared<package::ComponentRegistry>();
    addAppTables(*r, gateTableOptions(options));
    r->add(paragraphTable());
    // The caption bar measures its lines with the font the UI labels are drawn with; its look
    // is named field by field, so the scene takes each from the theme.
    TableOf<ar::CaptionBar> captions("CaptionBar");
    captions.property("font", FieldKind::font,
                      [](ar::CaptionBar& c, const Json&, LoadScope& scope) {
                          c.font = registerParagraphAssets(scope.engine().fonts()).font;
                      },
                      [](const ar::CaptionBar& c) { return c.font ? Json("paragraph") : Json(); });
    captionStyleField(captions, "background", &ar::CaptionStyle::background);
    captionStyleField(captions, "textColor", &ar::CaptionStyle::text);
    captionStyleField(captions, "fontSize", &ar::CaptionStyle::fontSize);
    captionStyleField(captions, "paddingX", &ar::CaptionStyle::paddingX);
    captionStyleField(captions, "paddingY", &ar::CaptionStyle::paddingY);
    captionStyleField(captions, "cornerRadius", &ar::CaptionStyle::cornerRadius);
    captionStyleField(captions, "marginSide", &ar::CaptionStyle::marginSide);
    captionStyleField(captions, "marginBottom", &ar::CaptionStyle::marginBottom);
    r->add(captions.done());
    r->add(TableOf<CaptionNote>("CaptionNote").done());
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
    r->add(TableOf<PageShownNote>("PageShownNote")
               .field("page", &PageShownNote::page)
               .field("detail", &PageShownNote::detail)
               .done());
    addGatePieces(*r, options);
    return r;
}

}  // namespace

void addAppTables(package::ComponentRegistry& registry, const gate::GateTableOptions& gateOptions) {
    package::addPlatformTables(registry);
    gate::addGateTables(registry, gateOptions);
    shell::addShellTables(registry);
    ar::addArTables(registry);
    motion::addMotionTables(registry);
    menu::addMenuTables(registry);
    navigation::addNavigationTables(registry);
}

std::shared_ptr<const package::ComponentRegistry> contentRegistry() {
    static const std::shared_ptr<const package::ComponentRegistry> registry = makeRegistry({});
    return registry;
}

std::shared_ptr<const package::ComponentRegistry> contentRegistry(const ContentOptions& options) {
    return makeRegistry(options);
}

}  // namespace content
