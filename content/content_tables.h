// The component tables of everything the sample content's files may name: the platform's and
// the app's (addAppTables, each folder's own builder), the content's own notes, the follower of
// ARCamera, and the gate's platform holder and dialog echo.
//
// What comes from the run's command line or from the content is no field of a file: the network
// switch, the host's HTTP client, a version file address or app version override, and the
// content's paragraph font. A registry made for a run gives them from its ContentOptions to the
// table builders, each in its own folder's options (AppTableOptions), and its tables give them
// to the components a file places, over what the file says. The run-free registry (for checking
// a package and for dumping graphs) reads and writes the same fields.
#pragma once

#include <memory>

#include "content/content.h"
#include "ar/ar_tables.h"
#include "gate/gate_tables.h"
#include "package/component_registry.h"
#include "paragraph/paragraph_tables.h"

namespace content {

// What the app folders' table builders take; the defaults leave every field as the file says it.
struct AppTableOptions {
    gate::GateTableOptions gate;
    ar::ArTableOptions ar;
    paragraph::ParagraphTableOptions paragraph;
};

// The tables of the platform's and the app's components, in one order, each added by its own
// folder with its part of `options`.
void addAppTables(package::ComponentRegistry& registry, const AppTableOptions& options = {});

// Built once per process, with no run's options; every field and operation a content file
// may use.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry();
// The same tables, made anew for a run with `options`.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry(const ContentOptions& options);

}  // namespace content
