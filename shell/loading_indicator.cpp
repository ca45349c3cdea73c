#include "shell/loading_indicator.h"

#include "platform/engine/scene_object.h"
#include "platform/engine/ui.h"

namespace shell {

void LoadingIndicator::beforeFirstFrame() { rotValue = engine::Vec3(0.0f, 0.0f, -10.0f); }

void LoadingIndicator::everyFrame() {
    engine::require(getComponent<engine::UiRect>());
    engine::Transform& t = transform();
    // Renormalised each frame: a spinner left up for an hour would otherwise drift off unit
    // length by a few parts in a thousand and start to scale its rectangle.
    t.setLocalRotation(glm::normalize(t.localRotation() * engine::quatFromEulerDegrees(rotValue)));
}

}  // namespace shell
