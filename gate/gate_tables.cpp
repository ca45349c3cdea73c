/*
 * Describes the two gate components to the package's registry: which fields a file may set, how
 * they are read and written back, which template shapes are enforced and which operations can be
 * called by name. Values the run decides are copied out of the options into the table's lambdas,
 * where they take precedence over the file. Each table is built up in steps and added to the
 * registry once it is complete.
 */
#include "gate/gate_tables.h"

#include "gate/camera_permission.h"
#include "gate/connection_manager.h"
#include "gate/dialog_template_shapes.h"
#include "gate/gate_services.h"
#include "package/table_builder.h"
#include "package/tables/kept_across_loads.h"

namespace gate {

namespace {

using package::Codec;
using package::FieldKind;
using package::Json;
using package::LoadScope;
using package::TableOf;

// The holder whose services the gate has, in the gate's scene or among the kept objects.
Json servicesHolderOf(const ConnectionManager& g) {
    // A gate that is not attached or not in a scene, such as the bare one made by make_unique
    // below, has nowhere to search, so its "services" is written as null. The attached() test has
    // to come before object() is used.
    if (!g.attached() || !g.object().scene()) return nullptr;
    // The gate's own scene is searched before the kept one, and the first holder that recognises
    // the services as its own is written.
    for (const engine::Scene* scene : {g.object().scene(), &g.engine().scenes().keptScene()})
        for (engine::SceneObject* root : scene->rootObjects())
            for (GateServicesHolder* h : root->componentsInChildren<GateServicesHolder>(true))
                if (h->provides(g.services)) return Json{{"object", package::objectPath(h->object())}};
    return nullptr;
}

}  // namespace

void addGateTables(package::ComponentRegistry& r, const GateTableOptions& options) {
    // Copied because the lambdas below capture it by value and so do not depend on the lifetime of
    // `options`.
    const std::string versionUrl = options.versionUrl;
    const auto versionFile = options.versionFile;
    TableOf<ConnectionManager> gate("ConnectionManager");
    // A gate the run gives a version file address fetches that one, whatever the file says.
    gate.addedBy(
            [versionUrl](engine::SceneObject& o) -> ConnectionManager& {
                // Setting the address as the component is added covers a file that has no
                // "jsonFileURL" at all; the field's reader covers one that has.
                auto& g = o.addComponent<ConnectionManager>();
                if (!versionUrl.empty()) g.jsonFileURL = versionUrl;
                return g;
            },
            [] { return std::make_unique<ConnectionManager>(); })
        .field("OffilePeriod", &ConnectionManager::OffilePeriod)
        .field("PermittedPeriod", &ConnectionManager::PermittedPeriod)
        .property("jsonFileURL", FieldKind::text,
                  [versionUrl, versionFile](ConnectionManager& g, const Json& j, LoadScope& scope) {
                      // The run's address was set when the gate was added, so the file's value is
                      // dropped before it is even decoded or resolved.
                      if (!versionUrl.empty()) return;
                      const std::string given = Codec<std::string>::read(j, scope);
                      g.jsonFileURL = versionFile ? versionFile(given, scope.engine()) : given;
                  },
                  [](const ConnectionManager& g) { return Codec<std::string>::write(g.jsonFileURL); })
        .field("AppSceneName", &ConnectionManager::AppSceneName)
        .choice("DisplayLanguage", &ConnectionManager::DisplayLanguage,
                {"AR", "EN", "GE", "AppLanguage", "SystemLanguage"})
        .ref("WaitingMsg", &ConnectionManager::WaitingMsg, "RightToLeftLabel")
        .field("NotificationsTemplate", &ConnectionManager::NotificationsTemplate)
        .shaped(notificationTemplateShape);
    // This has to happen before gate.done(), since it adds a field to the table under
    // construction.
    if (!options.servicesHolder.empty()) {
        const std::string holder = options.servicesHolder;
        const std::optional<std::string> appVersion = options.appVersion;
        gate.property("services", FieldKind::componentRef,
                      [holder, appVersion](ConnectionManager& g, const Json& j, LoadScope& scope) {
                          // If the named component is no GateServicesHolder, the cast gives null
                          // and the gate keeps the services it already has.
                          if (auto* h = dynamic_cast<GateServicesHolder*>(scope.component(j, holder)))
                              g.services = h->services();
                          // Must follow the assignment above, which replaces the whole struct,
                          // versionName included. With no appVersion this clears any version name
                          // the holder supplied.
                          g.services.versionName = appVersion;
                      },
                      servicesHolderOf)
            .referring(holder);
    }
    gate.operation("RetryConnection", [](ConnectionManager& g) { g.RetryConnection(); })
        .operation("OpenApp", [](ConnectionManager& g) { g.OpenApp(); })
        .operation("UpdateApp", [](ConnectionManager& g) { g.UpdateApp(); })
        .operation("QuitApp", [](ConnectionManager& g) { g.QuitApp(); })
        .operation("CloseAllNotifications", [](ConnectionManager& g) { g.CloseAllNotifications(); });
    r.add(gate.done());
    // Nothing in the options affects this table; it is the same for every run.
    TableOf<CameraPermission> permission("CameraPermission");
    package::withKeptAcrossLoads(permission)
        .field("PermissionDialogTemplate", &CameraPermission::PermissionDialogTemplate)
        .shaped(permissionDialogTemplateShape)
        .operation("RerequestPermission", [](CameraPermission& p) { p.RerequestPermission(); })
        .operation("OpenSystemPermission", [](CameraPermission& p) { p.OpenSystemPermission(); })
        .operation("CloseDialog", [](CameraPermission& p) { p.CloseDialog(); })
        .operation("QuitApp", [](CameraPermission& p) { p.QuitApp(); });
    r.add(permission.done());
}

}  // namespace gate
