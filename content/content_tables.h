// The component tables of everything the sample content's files may name: the platform's and
// the app's (addAppTables, each folder's own builder), the content's own notes, the follower of ARCamera, the
// intro's 3D paragraph, whose font is the content's paragraph font, and the gate's platform
// holder and dialog echo.
//
// What comes from the run's command line is no content: the network switch, the host's HTTP
// client, a version file address or app version override. A registry made for a run gives
// them from its ContentOptions to the table builders (the gate's takes GateTableOptions), and
// its tables give them to the components a file places, over what the file says. The run-free registry (for checking a package and for dumping graphs)
// reads and writes the same fields.
#pragma once

#include <memory>

#include "content/content.h"
#include "gate/gate_tables.h"
#include "package/component_registry.h"

namespace content {

// The tables of the platform's and the app's components, in one order, each added by its own
// folder; the gate's with `gateOptions` (none: every field as the file says it).
void addAppTables(package::ComponentRegistry& registry, const gate::GateTableOptions& gateOptions = {});

// Built once per process, with no run's options; every field and operation a content file
// may use.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry();
// The same tables, made anew for a run with `options`.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry(const ContentOptions& options);

}  // namespace content
