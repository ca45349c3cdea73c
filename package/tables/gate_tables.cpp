// The tables of the gate's components: the start-up gate and the camera permission flow.
//
// What the run decides is no field: the gate's platform services (HTTP, reachability, a
// version name override) are handed over by the content that places the gate, which wraps
// these tables (content/content_tables.cpp). The dialog templates are object templates of the
// package, held to the structure the gate relies on (dialog_template_shapes.h).
#include "gate/camera_permission.h"
#include "gate/connection_manager.h"
#include "package/component_registry.h"
#include "package/table_builder.h"
#include "package/tables/dialog_template_shapes.h"
#include "package/tables/kept_across_loads.h"

namespace package {

void addGateTables(ComponentRegistry& r) {
    using gate::CameraPermission;
    using gate::ConnectionManager;
    r.add(TableOf<ConnectionManager>("ConnectionManager")
              .field("OffilePeriod", &ConnectionManager::OffilePeriod)
              .field("PermittedPeriod", &ConnectionManager::PermittedPeriod)
              .field("jsonFileURL", &ConnectionManager::jsonFileURL)
              .field("AppSceneName", &ConnectionManager::AppSceneName)
              .choice("DisplayLanguage", &ConnectionManager::DisplayLanguage,
                      {"AR", "EN", "GE", "AppLanguage", "SystemLanguage"})
              .ref("WaitingMsg", &ConnectionManager::WaitingMsg, "RightToLeftLabel")
              .field("NotificationsTemplate", &ConnectionManager::NotificationsTemplate)
              .shaped(notificationTemplateShape)
              .operation("RetryConnection", [](ConnectionManager& g) { g.RetryConnection(); })
              .operation("OpenApp", [](ConnectionManager& g) { g.OpenApp(); })
              .operation("UpdateApp", [](ConnectionManager& g) { g.UpdateApp(); })
              .operation("QuitApp", [](ConnectionManager& g) { g.QuitApp(); })
              .operation("CloseAllNotifications", [](ConnectionManager& g) { g.CloseAllNotifications(); })
              .done());
    TableOf<CameraPermission> permission("CameraPermission");
    withKeptAcrossLoads(permission)
        .field("PermissionDialogTemplate", &CameraPermission::PermissionDialogTemplate)
        .shaped(permissionDialogTemplateShape)
        .operation("RerequestPermission", [](CameraPermission& p) { p.RerequestPermission(); })
        .operation("OpenSystemPermission", [](CameraPermission& p) { p.OpenSystemPermission(); })
        .operation("CloseDialog", [](CameraPermission& p) { p.CloseDialog(); })
        .operation("QuitApp", [](CameraPermission& p) { p.QuitApp(); });
    r.add(permission.done());
}

}  // namespace package
