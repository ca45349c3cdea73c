// A scene graph written in the scene file's own form, every value literal: each object's name,
// tag, layer, active flag and transform (where they differ from a new object's), and each
// component's enabled flag (when it is off) and readable fields (where they differ from a new
// component's). Two graphs that dump alike hold the same objects, components and field values;
// the dump of a graph is also a scene file that builds that graph again. A component without a
// table is written as {"component": "?"} so that a comparison shows it. Objects are written down
// to the depth a scene file may nest them (maxDepth); what a graph holds below it is left out,
// as no scene file could hold it.
#pragma once

#include "package/component_registry.h"

namespace package {

[[nodiscard]] Json dumpObjects(const std::vector<engine::SceneObject*>& roots, const ComponentRegistry& registry);

}  // namespace package
