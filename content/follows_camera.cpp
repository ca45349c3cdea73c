#include "content/follows_camera.h"

#include "ar/book_mode.h"
#include "shell/app_settings.h"

namespace content {

void FollowsCamera::everyFrame() {
    engine::SceneObject* f = followed.get();
    // In the book without the camera the navigator's camera stands in for the AR camera, so the
    // view centre looks where the view does.
    if (f && f == shell::AppSettings::ARCamera.get() && ar::BookMode::inForce()) f = &ar::BookMode::instance->object();
    if (f) transform().setWorldMatrix(f->transform().worldMatrix());
}

}  // namespace content
