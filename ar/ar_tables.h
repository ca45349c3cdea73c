// The tables of the AR experience's components: the interface handler, the scene picker, the
// annotated scenes and their annotations, the view-centre watcher and the tracking handlers.
#pragma once

#include "package/component_registry.h"

namespace ar {

void addArTables(package::ComponentRegistry& registry);

}  // namespace ar
