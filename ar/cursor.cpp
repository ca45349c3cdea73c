/*
 * Casts a thin sphere forward each frame and turns the result into the current scene's pause flag,
 * which it clears only when that scene is hit with the menu closed.
 */
#include "ar/cursor.h"

#include "ar/annotated_scene.h"
#include "ar/main_script.h"
#include "platform/engine/physics.h"
#include "shell/app_settings.h"

namespace ar {

void cursor::everyFrame() {
    MainScript* picker = MainScript::instance.get();
    const auto pause = [picker](bool state) {
        if (picker) picker->pause(state);
    };
    engine::RaycastHit hit;
    if (!engine::sphereCast(engine(), transform().position(), sphereRadius, transform().forward(), hit, maxDistance)) {
        pause(true);
        pickedObject.reset();
        return;
    }
    pickedObject = hit.object().componentInParent<AnnotatedScene>();
    const AnnotatedScene* current = picker ? picker->currentScene.get() : nullptr;
    if (pickedObject.get() == current) {
        // With the menu open the flag stays as it stands, neither set nor cleared.
        if (shell::AppSettings::MenuOpened) return;
        pause(false);
    } else {
        pause(true);
    }
}

}  // namespace ar
