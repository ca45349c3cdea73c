#include "ar/book_mode.h"

#include <algorithm>
#include <vector>

#include "ar/annotated_scene.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/scenes_by_page.h"
#include "ar/ui_handler.h"
#include "shell/app_settings.h"

namespace ar {

namespace {

void enableCamera(engine::SceneObject* o, bool enabled) {
    if (!o) return;
    if (auto* camera = o->getComponent<engine::Camera>()) camera->setEnabled(enabled);
}

bool introHoldsTheTag() {
    const UIHandler* ui = UIHandler::instance.get();
    return ui && ui->IntroOPened;
}

// Every page: those of the loaded scenes and those of the picker's scenes, each once.
std::vector<CustomTrackableEventHandler*> pages(engine::Engine& e) {
    std::vector<CustomTrackableEventHandler*> out = e.findComponents<CustomTrackableEventHandler>();
    if (const MainScript* picker = MainScript::instance.get())
        for (const PageScenes& page : scenesByPage(*picker))
            if (CustomTrackableEventHandler* handler = page.handler.get();
                handler && std::find(out.begin(), out.end(), handler) == out.end())
                out.push_back(handler);
    return out;
}

}  // namespace

void BookMode::onCreated() { instance = this; }

void BookMode::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

void BookMode::everyFrame() {
    if (shell::AppSettings::nonAR == on_) return;
    if (shell::AppSettings::nonAR)
        enter();
    else
        leave();
}

void BookMode::enter() {
    on_ = true;
    engine::SceneObject* arCamera = shell::AppSettings::ARCamera.get();
    enableCamera(&object(), true);
    enableCamera(arCamera, false);
    if (!introHoldsTheTag()) {
        if (arCamera) arCamera->setTag("Untagged");
        object().setTag("MainCamera");
    }
    for (CustomTrackableEventHandler* page : pages(engine())) page->showInBook();
    // The panel is up only while no target is in view (the tracking handler's rule).
    if (CustomTrackableEventHandler::TrackableCount <= 0)
        if (UIHandler* ui = UIHandler::instance.get()) ui->showInstruction(false);
}

void BookMode::leave() {
    on_ = false;
    if (MainScript* picker = MainScript::instance.get()) {
        picker->stopAllRoutines();
        for (const auto& ref : picker->scenes)
            if (AnnotatedScene* scene = ref.get(); scene && scene->isOpened) {
                scene->stopAllRoutines();
                scene->closeScene();
            }
        picker->currentScene.reset();
    }
    engine::SceneObject* arCamera = shell::AppSettings::ARCamera.get();
    enableCamera(arCamera, true);
    enableCamera(&object(), false);
    if (!introHoldsTheTag()) {
        object().setTag("Untagged");
        if (arCamera) arCamera->setTag("MainCamera");
    }
    CustomTrackableEventHandler::TrackableCount = CustomTrackableEventHandler::startingTrackableCount;
    for (CustomTrackableEventHandler* page : pages(engine())) page->reportAgain();
}

}  // namespace ar
