// The gate's dialog templates: the notification (four notifications share it) and the camera
// permission dialog. Both have the structure the gate relies on:
//   root              UiLayer (and its scaler)
//     child 0         left-to-right panel: UiRect, GroupFader (alpha 0, active)
//       child 0       "Backdrop" image
//       child 1       content holder: "Title", "Body" and the button row
//     child 1         right-to-left panel, built the same way
// The notification's button row is "BottonsPanel" with three buttons (children 0 and 1 shown,
// child 2 hidden); its left-to-right labels are rich UI labels, its right-to-left labels
// right-to-left labels. The permission dialog's row ("Buttons") has two buttons and every one
// of its labels is a right-to-left label. A button's label sits on the button's own object.
#pragma once

#include "platform/engine.h"

namespace content {

[[nodiscard]] engine::ObjectTemplate notificationTemplate();
[[nodiscard]] engine::ObjectTemplate permissionDialogTemplate();

}  // namespace content
