#include "content/content_tables.h"

#include "ar/ar_tables.h"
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
#include "paragraph/paragraph_tables.h"
#include "package/table_builder.h"
#include "platform/engine/log_escape.h"
#include "shell/app_settings.h"
#include "shell/shell_tables.h"

namespace content {

namespace {

using package::FieldKind;
using package::Json;
using package::LoadScope;
using package::TableOf;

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

// The tables of the platform and the app folders as the content has them: the 3D paragraphs
// and the caption bar set in the content's paragraph font, the gate as the run has it.
AppTableOptions appTableOptions(const ContentOptions& options) {
    AppTableOptions o;
    o.gate = gateTableOptions(options);
    o.paragraph.font = [](engine::Engine& e) {
        const ParagraphAssets assets = registerParagraphAssets(e.fonts());
        return paragraph::ParagraphFont{assets.font, assets.fontMaterial};
    };
    o.ar.captionFont = [](engine::Engine& e) { return registerParagraphAssets(e.fonts()).font; };
    return o;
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

std::shared_ptr<package::ComponentRegistry> makeRegistry(const ContentOptions& options) {
    auto r = std::make_shared<package::ComponentRegistry>();
    addAppTables(*r, appTableOptions(options));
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

void addAppTables(package::ComponentRegistry& registry, const AppTableOptions& options) {
    package::addPlatformTables(registry);
    gate::addGateTables(registry, options.gate);
    shell::addShellTables(registry);
    ar::addArTables(registry, options.ar);
    motion::addMotionTables(registry);
    menu::addMenuTables(registry);
    navigation::addNavigationTables(registry);
    paragraph::addParagraphTables(registry, options.paragraph);
}

std::shared_ptr<const package::ComponentRegistry> contentRegistry() {
    static const std::shared_ptr<const package::ComponentRegistry> registry = makeRegistry({});
    return registry;
}

std::shared_ptr<const package::ComponentRegistry> contentRegistry(const ContentOptions& options) {
    return makeRegistry(options);
}

}  // namespace content
