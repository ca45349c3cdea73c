// The tables of the side menu's components: the menu with its pages and commands, the option
// buttons, the toggle buttons (with their click bindings), the reset toggle and the language
// mark.
#pragma once

#include "package/component_registry.h"

namespace menu {

void addMenuTables(package::ComponentRegistry& registry);

}  // namespace menu
