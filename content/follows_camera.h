// FollowsCamera: each frame its object takes the world pose of the followed object (the sample
// content's view centre follows ARCamera, so the cursor's ray starts where the camera looks).
// Nothing happens while the followed object is gone. An object that follows the AR camera
// follows the navigator's camera while the book without the camera is in force.
#pragma once

#include "platform/engine.h"

namespace content {

class FollowsCamera final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> followed;

protected:
    void everyFrame() override;
};

}  // namespace content
