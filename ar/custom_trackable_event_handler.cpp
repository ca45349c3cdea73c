/*
 * Turns the status reports of one target into a shown or hidden subtree, a pause flag and a count
 * shared with the other handlers. Reports enter through OnTrackableStateChanged, which stores them
 * and hands over to OnTrackingFound or OnTrackingLost. A loss also starts the delayed routine
 * trackingLost; the next found or lost report, or showInBook, cancels it by stopping the handler's
 * routines.
 */
#include "ar/custom_trackable_event_handler.h"

#include "ar/annotated_scene.h"
#include "ar/book_mode.h"
#include "ar/main_script.h"
#include "ar/ui_handler.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "shell/app_settings.h"

namespace ar {

using engine::TrackingStatus;

CustomTrackableEventHandler::CustomTrackableEventHandler()
    : animController_(std::make_unique<motion::AnimationController>()) {}

CustomTrackableEventHandler::~CustomTrackableEventHandler() = default;

void CustomTrackableEventHandler::onCreated() {
    TrackableCount = startingTrackableCount;
    animController_->pause = false;
}

void CustomTrackableEventHandler::beforeFirstFrame() {
    if (auto* package = engine::TrackingPackage::of(engine())) package->reassociateTrackables();
    target_ = getComponent<engine::ImageTarget>();
    if (engine::ImageTarget* target = target_.get()) target->registerListener(*this);
}

void CustomTrackableEventHandler::onDestroyed() {
    if (engine::ImageTarget* target = target_.get()) target->unregisterListener(*this);
}

std::string CustomTrackableEventHandler::targetName() const {
    const engine::ImageTarget* target = target_.get();
    return target ? target->name() : object().name();
}

void CustomTrackableEventHandler::OnTrackableStateChanged(TrackingStatus previousStatus, TrackingStatus newStatus) {
    // Returning before the two statuses are stored keeps the "tracked" that showInBook has set,
    // which newStatus() passes on to the tour and the page bar.
    if (BookMode::inForce()) return;
    m_PreviousStatus = previousStatus;
    m_NewStatus = newStatus;
    if (engine::countsAsFound(newStatus)) {
        engine().log().write("Trackable " + engine::escapeForLog(targetName()) + " found");
        OnTrackingFound();
        return;
    }
    // Only a drop from tracked to no pose is logged; the first (no pose, no pose) report takes the
    // lost steps without this line.
    if (previousStatus == TrackingStatus::tracked && newStatus == TrackingStatus::noPose)
        engine().log().write("Trackable " + engine::escapeForLog(targetName()) + " lost");
    OnTrackingLost();
}

namespace {
template <class T>
void enableAll(engine::SceneObject& root, bool enabled) {
    for (T* c : root.componentsInChildren<T>(true)) c->setEnabled(enabled);
}
}  // namespace

void CustomTrackableEventHandler::OnTrackingFound() {
    try {
        // Tested before the count goes up: at 0 this is the first target in view, so the panel
        // goes away and the count becomes 1.
        if (TrackableCount <= 0)
            if (UIHandler* ui = UIHandler::instance.get()) ui->showInstruction(false);
        ++TrackableCount;
        // Cancels a close still waiting in trackingLost, so a target found again within the 5
        // seconds keeps its scene open.
        stopAllRoutines();
        if (!shell::AppSettings::MenuOpened) animController_->pause = false;
        enableAll<engine::Renderer>(object(), true);
        enableAll<engine::SpriteRenderer>(object(), true);
        enableAll<engine::TextLabel3D>(object(), true);
        enableAll<engine::Collider>(object(), true);
        enableAll<engine::UiLayer>(object(), true);
    } catch (...) {
        // A failure ends the found steps; nothing is reported.
    }
}

void CustomTrackableEventHandler::showInBook() {
    stopAllRoutines();
    m_PreviousStatus = m_NewStatus;
    m_NewStatus = TrackingStatus::tracked;
    if (!shell::AppSettings::MenuOpened) animController_->pause = false;
    enableAll<engine::Renderer>(object(), true);
    enableAll<engine::SpriteRenderer>(object(), true);
    enableAll<engine::Collider>(object(), true);
    enableAll<engine::UiLayer>(object(), true);
}

// Goes through the normal report path, so it has no effect while BookMode is in force. Without a
// target component it reports no pose, which counts as a loss.
void CustomTrackableEventHandler::reportAgain() {
    OnTrackableStateChanged(TrackingStatus::noPose, target_ ? target_->status() : TrackingStatus::noPose);
}

void CustomTrackableEventHandler::OnTrackingLost() {
    --TrackableCount;
    try {
        engine().log().write(std::to_string(TrackableCount));
        stopAllRoutines();
        animController_->pause = true;
        // Started after stopAllRoutines, which would otherwise end it along with the older ones.
        startRoutine(trackingLost());
        enableAll<engine::Renderer>(object(), false);
        enableAll<engine::SpriteRenderer>(object(), false);
        enableAll<engine::TextLabel3D>(object(), false);
        enableAll<engine::Collider>(object(), false);
    } catch (...) {
        // A failure ends the lost steps; nothing is reported.
    }
}

engine::Routine CustomTrackableEventHandler::trackingLost() {
    const engine::Ref<CustomTrackableEventHandler> self(this);
    {
        UIHandler* ui = UIHandler::instance.get();
        // The count is already lowered here: with two targets in view, losing one leaves 1 and the
        // panel stays away; losing the second leaves 0 and brings it up, unless the intro is open.
        if (TrackableCount <= 0 && ui && !ui->IntroOPened) ui->showInstruction(true);
    }
    co_await engine::waitSeconds(closeAfterLostSeconds);
    MainScript* picker = MainScript::instance.get();
    if (!picker) co_return;
    // Read after the wait, so what may close is the scene open now, not the one open when the
    // target was lost.
    AnnotatedScene* current = picker->currentScene.get();
    if (!current || !current->isOpened) co_return;
    // Only scenes under this target are compared, so a scene open on another page plays on.
    for (AnnotatedScene* scene : self->object().componentsInChildren<AnnotatedScene>()) {
        if (scene != current) continue;
        self->engine().log().write("close scene after tracking lost by 5 seconds");
        // The scene's open routine runs on the picker, so both sets of routines must end before
        // closeScene; a routine left running would go on with a closed scene.
        picker->stopAllRoutines();
        scene->stopAllRoutines();
        scene->closeScene();
        break;
    }
}

}  // namespace ar
