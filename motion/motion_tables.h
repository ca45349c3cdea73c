// The table of the motions' component: the AnimationController whose pause holds the motions
// given it.
#pragma once

#include "package/component_registry.h"

namespace motion {

void addMotionTables(package::ComponentRegistry& registry);

}  // namespace motion
