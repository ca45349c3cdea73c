// The tables of the shell's components: the master scene's AppSettings, the start-up splash,
// the loading page's busy sign and the version text. The last three have no fields: what they
// show comes from the engine (the splash, the app's version) or is fixed (the sign's turn).
#include "package/component_registry.h"
#include "package/table_builder.h"
#include "package/tables/kept_across_loads.h"
#include "shell/app_settings.h"
#include "shell/customized_splash_screen.h"
#include "shell/loading_indicator.h"
#include "shell/product_version.h"

namespace package {

void addShellTables(ComponentRegistry& r) {
    using shell::AppSettings;
    r.add(TableOf<AppSettings>("AppSettings")
              .field("LoadingPage", &AppSettings::LoadingPage)
              .field("hasStory", &AppSettings::hasStory)
              .field("hasTranslation", &AppSettings::hasTranslation)
              .operation("setLanguage", FieldKind::text,
                         [](AppSettings& s, const Json& code) { s.setLanguage(code.get<std::string>()); })
              .operation("loadScene", FieldKind::text,
                         [](AppSettings& s, const Json& scene) { s.loadScene(scene.get<std::string>()); })
              .operation("ResetApp", [](AppSettings& s) { s.ResetApp(); })
              .done());
    TableOf<shell::CustomizedSplashScreen> splash("CustomizedSplashScreen");
    r.add(withKeptAcrossLoads(splash).done());
    r.add(TableOf<shell::LoadingIndicator>("LoadingIndicator").done());
    r.add(TableOf<shell::ProductVersion>("ProductVersion").done());
}

}  // namespace package
