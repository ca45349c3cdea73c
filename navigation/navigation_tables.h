// The table of the camera navigator: what the scene sets of it; its working state starts
// afresh before its first frame.
#pragma once

#include "package/component_registry.h"

namespace navigation {

void addNavigationTables(package::ComponentRegistry& registry);

}  // namespace navigation
