// The field "keptAcrossLoads" of a component that must outlive its scene (a splash that plays
// on over the next scene, a permission flow whose prompt may be answered after it): true moves
// the component's root object into the scene of objects kept across loads, as
// SceneManager::keepAcrossLoads does, when the file's fields are applied (after every object of the
// scene exists, so references to it still resolve). It reads back as whether the component's
// object is kept.
#pragma once

#include "package/table_builder.h"

namespace package {

template <class C>
TableOf<C>& withKeptAcrossLoads(TableOf<C>& table) {
    return table.property(
        "keptAcrossLoads", FieldKind::boolean,
        [](C& c, const Json& kept, LoadScope& scope) {
            if (kept.get<bool>()) scope.engine().scenes().keepAcrossLoads(c.object());
        },
        [](const C& c) { return Json(c.attached() && c.object().scene() == &c.engine().scenes().keptScene()); });
}

}  // namespace package
