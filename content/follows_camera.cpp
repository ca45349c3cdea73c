#include "content/follows_camera.h"

namespace content {

void FollowsCamera::everyFrame() {
    if (engine::SceneObject* f = followed.get()) transform().setWorldMatrix(f->transform().worldMatrix());
}

}  // namespace content
