// The tables of the shell's components: the master scene's AppSettings, the start-up splash,
// the loading page's busy sign and the version text. The last three have no fields: what they
// show comes from the engine (the splash, the app's version) or is fixed (the sign's turn).
#pragma once

#include "package/component_registry.h"

namespace shell {

void addShellTables(package::ComponentRegistry& registry);

}  // namespace shell
