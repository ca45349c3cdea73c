// The component tables of everything the sample content's files may name: the app's (see
// package/component_registry.h), the content's own notes, the follower of ARCamera, and the
// intro's 3D paragraph, whose font is the content's paragraph font.
#pragma once

#include <memory>

#include "package/component_registry.h"

namespace content {

// Built once per process; every field and operation a content file may use.
[[nodiscard]] std::shared_ptr<const package::ComponentRegistry> contentRegistry();

}  // namespace content
