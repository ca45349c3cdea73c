/*
 * Switches the app between the AR view and a book laid out on a table, by comparing the mode flag
 * with on_ once a frame. Entering saves the local poses of the pages, this camera and the
 * navigator's start before it overwrites them, and leaving writes the same values back. Between
 * the two, page poses are worked out from a page's index in pages(), the page count and the widest
 * page, so layout and reading view agree as long as that list stays the same.
 */
#include "ar/book_mode.h"

#include <algorithm>
#include <vector>

#include "ar/annotated_scene.h"
#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "ar/scenes_by_page.h"
#include "ar/ui_handler.h"
#include "navigation/camera_navigator.h"
#include "platform/tracking.h"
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

// Where the table stands: under the navigator's pivot, so that free navigation orbits about it.
engine::Vec3 tableCentre(const engine::SceneObject& camera) {
    if (const auto* navigator = camera.getComponent<navigation::CameraNavigator>())
        if (const engine::SceneObject* pivot = navigator->currentObj.get()) return pivot->transform().position();
    return engine::Vec3(0.0f);
}

// Writes a world pose, whereas the poses saved for later are local ones; the two must not be mixed
// when a parent is moved or turned.
void place(engine::Transform& t, const page_table::Pose& pose) {
    t.setPosition(pose.position);
    t.setRotation(pose.rotation);
}

}  // namespace

void BookMode::onCreated() { instance = this; }

void BookMode::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

std::vector<CustomTrackableEventHandler*> BookMode::pages() const {
    std::vector<CustomTrackableEventHandler*> out;
    if (const MainScript* picker = MainScript::instance.get())
        for (const PageScenes& page : scenesByPage(*picker))
            if (CustomTrackableEventHandler* handler = page.handler.get()) out.push_back(handler);
    // Adds the handlers that no scene leads to. The search keeps a page from being listed twice,
    // which would shift the indices that pageOnTable() and readingView() take.
    for (CustomTrackableEventHandler* handler : engine().findComponents<CustomTrackableEventHandler>())
        if (std::find(out.begin(), out.end(), handler) == out.end()) out.push_back(handler);
    return out;
}

// The widest printed page sets the width for all: targets 0.2 and 0.3 wide give 0.3. Pages without
// a target are passed over, and the default applies when no width above zero is found.
float BookMode::pageWidth() const {
    float widest = 0.0f;
    for (const CustomTrackableEventHandler* page : pages())
        if (const auto* target = page->getComponent<engine::ImageTarget>()) widest = std::max(widest, target->printedWidth);
    return widest > 0.0f ? widest : page_table::defaultPageWidth;
}

page_table::Pose BookMode::pageOnTable(int index) const {
    return page_table::pageOnTable(index, static_cast<int>(pages().size()), pageWidth(), tableCentre(object()));
}

page_table::Pose BookMode::readingView(int index) const {
    const engine::Camera* camera = getComponent<engine::Camera>();
    const engine::Mat4 projection = camera ? camera->projectionMatrix() : engine::Mat4(1.0f);
    // Each page is read at its own height: a book's pictures need not share one shape.
    const std::vector<CustomTrackableEventHandler*> all = pages();
    // An index outside the list gives no target, and the height then follows from the page width
    // and the default aspect. enter() relies on this, as it asks for page 0 even when there are no
    // pages.
    const engine::ImageTarget* target = index >= 0 && index < static_cast<int>(all.size())
                                            ? all[static_cast<std::size_t>(index)]->getComponent<engine::ImageTarget>()
                                            : nullptr;
    const float height = target ? target->printedHeight() : pageWidth() * page_table::pageAspect;
    return page_table::readingView(pageOnTable(index), pageWidth(), height, projection);
}

void BookMode::everyFrame() {
    // Equal flags mean the switch has already been carried out, so enter() and leave() each run
    // once per change.
    if (shell::AppSettings::nonAR == on_) return;
    if (shell::AppSettings::nonAR)
        enter();
    else
        leave();
}

void BookMode::enter() {
    // Set before the pages are touched, so inForce() already answers true while showInBook() runs.
    on_ = true;
    engine::SceneObject* arCamera = shell::AppSettings::ARCamera.get();
    enableCamera(&object(), true);
    enableCamera(arCamera, false);
    if (!introHoldsTheTag()) {
        if (arCamera) arCamera->setTag("Untagged");
        object().setTag("MainCamera");
    }
    const std::vector<CustomTrackableEventHandler*> book = pages();
    heldPages_.clear();
    for (std::size_t i = 0; i < book.size(); ++i) {
        engine::Transform& t = book[i]->transform();
        // The pose must be saved before place() moves the page, since leave() has no other source
        // for it.
        heldPages_.push_back({&book[i]->object(), t.localPosition(), t.localRotation()});
        if (auto* target = book[i]->getComponent<engine::ImageTarget>()) target->posesHeld = true;
        place(t, pageOnTable(static_cast<int>(i)));
        book[i]->showInBook();
    }
    if (auto* camera = getComponent<engine::Camera>()) camera->showsPrintedPages = true;
    cameraBefore_ = {transform().localPosition(), transform().localRotation()};
    const page_table::Pose view = readingView(0);
    place(transform(), view);
    if (auto* navigator = getComponent<navigation::CameraNavigator>()) {
        // The old start pose is saved, then replaced by this camera's local pose. It is read back
        // from the transform because the view was placed in world space.
        navigatorStartBefore_ = {navigator->camStartPos, navigator->camStartRot};
        navigator->camStartPos = transform().localPosition();
        navigator->camStartRot = transform().localRotation();
    }
    // The panel is up only while no target is in view (the tracking handler's rule).
    if (CustomTrackableEventHandler::TrackableCount <= 0)
        if (UIHandler* ui = UIHandler::instance.get()) ui->showInstruction(false);
}

void BookMode::leave() {
    // Cleared first, because the handlers hold tracking reports back while the mode is on and the
    // pages report again at the end.
    on_ = false;
    if (MainScript* picker = MainScript::instance.get()) {
        // The picker's and the scene's routines are stopped before closeScene(), so that none of
        // them resumes on a scene that is already closed.
        picker->stopAllRoutines();
        for (const auto& ref : picker->scenes)
            if (AnnotatedScene* scene = ref.get(); scene && scene->isOpened) {
                scene->stopAllRoutines();
                scene->closeScene();
            }
        picker->currentScene.reset();
    }
    // A page whose reference has gone empty is skipped. The others get their old pose before
    // tracking may move them again.
    for (const HeldPage& held : heldPages_)
        if (engine::SceneObject* page = held.page.get()) {
            page->transform().setLocalPosition(held.position);
            page->transform().setLocalRotation(held.rotation);
            if (auto* target = page->getComponent<engine::ImageTarget>()) target->posesHeld = false;
        }
    heldPages_.clear();
    transform().setLocalPosition(cameraBefore_.position);
    transform().setLocalRotation(cameraBefore_.rotation);
    if (auto* navigator = getComponent<navigation::CameraNavigator>()) {
        navigator->camStartPos = navigatorStartBefore_.position;
        navigator->camStartRot = navigatorStartBefore_.rotation;
    }
    if (auto* camera = getComponent<engine::Camera>()) camera->showsPrintedPages = false;
    engine::SceneObject* arCamera = shell::AppSettings::ARCamera.get();
    enableCamera(arCamera, true);
    enableCamera(&object(), false);
    if (!introHoldsTheTag()) {
        object().setTag("Untagged");
        if (arCamera) arCamera->setTag("MainCamera");
    }
    // The counter goes back to its starting value before the pages report; resetting it afterwards
    // would wipe out what they had just counted.
    CustomTrackableEventHandler::TrackableCount = CustomTrackableEventHandler::startingTrackableCount;
    for (CustomTrackableEventHandler* page : pages()) page->reportAgain();
}

}  // namespace ar
