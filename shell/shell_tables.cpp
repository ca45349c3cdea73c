/*
 * Describes the shell's components to the registry, one table each, under the type name given as
 * text. AppSettings is the only one with entries of its own here: fields bound straight to
 * members, and operations whose lambdas unpack a JSON argument and call the public method.
 */
#include "shell/shell_tables.h"

#include "package/table_builder.h"
#include "package/tables/kept_across_loads.h"
#include "shell/app_settings.h"
#include "shell/customized_splash_screen.h"
#include "shell/loading_indicator.h"
#include "shell/product_version.h"

namespace shell {

using package::FieldKind;
using package::Json;
using package::TableOf;

void addShellTables(package::ComponentRegistry& r) {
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
    // The builder needs a name here because withKeptAcrossLoads takes it before done() completes
    // the table.
    TableOf<CustomizedSplashScreen> splash("CustomizedSplashScreen");
    r.add(package::withKeptAcrossLoads(splash).done());
    r.add(TableOf<LoadingIndicator>("LoadingIndicator").done());
    r.add(TableOf<ProductVersion>("ProductVersion").done());
}

}  // namespace shell
