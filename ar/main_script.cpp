/*
 * Turns a pointer release into an open scene. Each frame handleTap filters the release, casts a
 * ray and looks for an annotated scene at or above the object hit; openScene, which the page bar
 * calls too, then swaps the scenes. currentScene is the shared state: pause acts on it and
 * FadeScenesBorders leaves it out.
 */
#include "ar/main_script.h"

#include "ar/annotated_scene.h"
#include "ar/ui_handler.h"
#include "platform/engine/input.h"
#include "platform/engine/render.h"
#include "shell/app_settings.h"

namespace ar {

void MainScript::onCreated() { shell::ContentLinks::scenePicker.set(*this); }

void MainScript::beforeFirstFrame() {
    currentScene.reset();
    instance = this;
}

void MainScript::everyFrame() { handleTap(); }

void MainScript::handleTap() {
    if (!engine::pointerReleasedThisFrame(engine())) return;
    if (const UIHandler* ui = UIHandler::instance.get(); ui && ui->IntroOPened) return;
    if (shell::AppSettings::MenuOpened) return;
    // Works only when the control calls takeRelease before this test in the same frame. The test
    // for 0 keeps the starting value from matching a frame numbered 0.
    if (releaseTakenIn_ != 0 && releaseTakenIn_ == engine().time().frame) return;
    mousePos = engine::pointerPosition(engine());
    const engine::Camera& camera = engine::require(engine::findCameraWithTag(engine(), "MainCamera"));
    ray = camera.screenPointToRay(mousePos);
    if (!engine::raycast(engine(), ray, hit)) return;
    selectedObj = &hit.object();
    AnnotatedScene* found = hit.object().componentInParent<AnnotatedScene>();
    if (!found) {
        // A hit outside the scenes drops a current scene that has closed, but leaves an open one
        // playing.
        if (AnnotatedScene* current = currentScene.get(); current && !current->isOpened) currentScene.reset();
        return;
    }
    openScene(*found);
}

void MainScript::takeRelease() { releaseTakenIn_ = engine().time().frame; }

void MainScript::openScene(AnnotatedScene& found) {
    if (AnnotatedScene* current = currentScene.get(); current && !current->isOpened) currentScene.reset();
    // With a closed scene dropped above, tapping it opens it again, while tapping the open scene
    // changes nothing.
    if (&found == currentScene.get()) return;
    if (AnnotatedScene* current = currentScene.get()) {
        // Must come before the new open routine starts, since that runs on the picker too and
        // would be stopped with the old one.
        stopAllRoutines();
        current->stopAllRoutines();
        current->closeScene();
    }
    currentScene = &found;
    startRoutine(found.OpenScene());
    // currentScene must already be the new scene, or its border would be dimmed with the others.
    FadeScenesBorders(dimmedBorderAlpha);
}

void MainScript::pause(bool state) {
    AnnotatedScene* current = currentScene.get();
    if (!current) return;
    if (motion::AnimationController* controller = current->animController.get()) controller->pause = state;
}

void MainScript::FadeScenesBorders(float target) {
    const AnnotatedScene* current = currentScene.get();
    for (const auto& scene : scenes)
        if (AnnotatedScene* s = scene.get(); s && s != current) s->FadeBorder(target);
}

std::vector<shell::PickedSceneLink*> MainScript::linkedScenes() {
    std::vector<shell::PickedSceneLink*> out;
    // A scene that is gone leaves a null pointer, so the positions match those in `scenes`.
    for (const auto& scene : scenes) out.push_back(scene.get());
    return out;
}

shell::PickedSceneLink* MainScript::linkedCurrentScene() { return currentScene.get(); }

}  // namespace ar
