// The tables of the gate's components: the start-up gate and the camera permission flow. The
// dialog templates are object templates of the package, held to the structure the gate relies
// on (dialog_template_shapes.h).
//
// What the run decides is no field of a file: the version file address and the version name
// the run gives, how a file's address is resolved, and the holder of the gate's platform
// services. They reach the builder in GateTableOptions, and each gate a file places gets them
// over what the file says. The defaults leave every field as the file says it.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "package/component_registry.h"
#include "platform/engine.h"

namespace gate {

struct GateTableOptions {
    // The version file's address for the run; it stands over the file's. Empty: the file's.
    std::string versionUrl;
    // The address the gate fetches for the one a file gives (a path inside the package made a
    // file:// URL, say), or empty to fetch nothing, after one log line that says why. None: the
    // file's address as it stands.
    std::function<std::string(const std::string& given, engine::Engine& engine)> versionFile;
    // The table name of the component that holds the gate's platform services (a
    // GateServicesHolder, gate_services.h), which a file's "services" names. Empty: the gate's
    // table has no such field, and the gate keeps the services it was made with.
    std::string servicesHolder;
    // The version name the gate judges instead of the app's, given with the holder's services.
    std::optional<std::string> appVersion;
};

// Adds the tables of ConnectionManager and CameraPermission.
void addGateTables(package::ComponentRegistry& registry, const GateTableOptions& options = {});

}  // namespace gate
