// The component tables of everything the sample content's files may name: the app's (see
// package/component_registry.h), the content's own notes, the follower of ARCamera, the
// intro's 3D paragraph, whose font is the content's paragraph font, and the gate's platform
// holder and dialog echo.
//
// What comes from the run's command line is no content: the network switch, the host's HTTP
// client, a version file address or app version override. A registry made for a run captures
// them from its ContentOptions, and its tables give them to the components a file places, over
// what the file says. The run-free registry (for checking a package and for dumping graphs)
// reads and writes the same fields.
#pragma once

#include <memory>

#include "content/content.h"
#include "package/component_registry.h"

namespace content {

// Built once per process, with no run's options; every field and operation a content file
// may use.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry();
// The same tables, made anew for a run with `options`.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry(const ContentOptions& options);

}  // namespace content
