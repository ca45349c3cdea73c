// The structure the gate relies on in its two dialog templates, checked on a template file's
// root object before anything is built from it (its look is free):
//   - the root carries the UI layer;
//   - child 0 is the left-to-right panel, child 1 the right-to-left panel; each carries a group
//     fader, is active and fully transparent (alpha 0);
//   - child 1 of each panel is its content holder, with "Title" and "Body";
//   - a button's label sits on the button's own object.
// The notification's holder also has the button row "BottonsPanel" with three buttons
// (children 0 and 1 shown, child 2 hidden); its left-to-right labels are rich UI labels and its
// right-to-left labels right-to-left labels. The permission dialog has two buttons per panel,
// found depth first through the panel's active objects, and right-to-left labels throughout.
#pragma once

#include "package/component_table.h"

namespace gate {

[[nodiscard]] std::vector<package::ShapeProblem> notificationTemplateShape(const package::Json& root);
[[nodiscard]] std::vector<package::ShapeProblem> permissionDialogTemplateShape(const package::Json& root);

}  // namespace gate
