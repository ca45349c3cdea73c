/*
 * Carries a source's reports into the scene and passes status changes on to listeners.
 * TrackingModule::reassociate fixes the target numbering shared with the source; inputSnapshot
 * then uses those numbers each frame to place objects and call ImageTarget::changeStatus. Until
 * reassociate has run, the target list is empty and reports are dropped. The table from engine to
 * module is kept outside the scene, while the package runtime is found by searching the scene's
 * root objects.
 */
#include "platform/tracking.h"

#include <algorithm>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/render.h"

namespace engine {

namespace {
// The attached module of each live engine; a handful at most, looked up without allocating.
std::vector<std::pair<const Engine*, TrackingModule*>>& attachedModules() {
    static std::vector<std::pair<const Engine*, TrackingModule*>> modules;
    return modules;
}

void forget(const Engine* e) {
    auto& modules = attachedModules();
    modules.erase(std::remove_if(modules.begin(), modules.end(), [e](const auto& m) { return m.first == e; }),
                  modules.end());
}

// Forgets the engine's module when the engine goes (its kept objects go with it). The
// destructor, not a hook, so that no way of tearing the engine down can leave a stale entry.
class TrackingModuleHandle final : public Component {
public:
    explicit TrackingModuleHandle(const Engine& owner) : owner_(&owner) {}
    ~TrackingModuleHandle() override { forget(owner_); }

private:
    const Engine* owner_;
};
}  // namespace

const std::string& ImageTarget::name() const { return targetName.empty() ? object().name() : targetName; }

float ImageTarget::printedHeight() const {
    // Returning here also keeps a zero width out of the division below. With a printed width of
    // 0.2 and a 1000 x 500 picture the result is 0.2 x 500 / 1000 = 0.1.
    if (pictureSize.width == 0 || pictureSize.height == 0) return printedWidth * 0.297f / 0.21f;
    return printedWidth * static_cast<float>(pictureSize.height) / static_cast<float>(pictureSize.width);
}

void PagePlate::beforeFirstFrame() {
    SceneObject* parent = object().parent();
    const ImageTarget* target = parent ? parent->getComponent<ImageTarget>() : nullptr;
    // The width is a divisor below, so a target without one leaves the plate's scale alone. An x
    // scale of 2, a width of 0.2 and a height of 0.1 give z = 2 x 0.1 / 0.2 = 1.
    if (!target || target->printedWidth <= 0.0f) return;
    Vec3 scale = transform().localScale();
    scale.z = scale.x * target->printedHeight() / target->printedWidth;
    transform().setLocalScale(scale);
}

void ImageTarget::add(Component& component, TrackableStatusListener& callback) {
    // A repeated registration adds no second entry, yet the call below still happens, so a
    // listener must accept hearing its current status again.
    if (std::none_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.component == &component; }))
        listeners_.push_back({Ref<Component>(component), &callback});
    callback.OnTrackableStateChanged(TrackingStatus::noPose, status_);
}

void ImageTarget::remove(Component& component) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [&](const Listener& l) { return !l.component || l.component == &component; }),
                     listeners_.end());
}

void ImageTarget::changeStatus(TrackingStatus status) {
    if (status == status_) return;
    const TrackingStatus previous = status_;
    status_ = status;
    // Walk by index up to the size at the start: a listener may register or unregister others.
    const std::size_t count = listeners_.size();
    // The second bound matters when a listener unregisters others and the list becomes shorter
    // than count.
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        Component* c = listeners_[i].component.get();
        if (!c) continue;
        // Copied out of the entry because a registration made during the call can reallocate
        // listeners_.
        TrackableStatusListener* callback = listeners_[i].callback;
        engine().guardedHook(*c, "OnTrackableStateChanged",
                             [&] { callback->OnTrackableStateChanged(previous, status); });
    }
}

void TrackingModule::attach(Engine& engine, TrackingModule& module) {
    engine.addModule(module);
    forget(&engine);
    attachedModules().emplace_back(&engine, &module);
    SceneObject& holder = engine.createObject("TrackingModule");
    engine.scenes().keepAcrossLoads(holder);
    holder.addComponent<TrackingModuleHandle>(engine);
}

TrackingModule* TrackingModule::of(const Engine& engine) {
    for (const auto& [e, m] : attachedModules())
        if (e == &engine) return m;
    return nullptr;
}

void TrackingModule::reassociate(Engine& engine) {
    targets_.clear();
    std::vector<TargetDescription> described;
    auto cameras = engine.findComponents<TrackingCamera>();
    camera_ = cameras.empty() ? nullptr : &cameras.front()->object();
    // Both lists grow in step, so position i means the same target here and in the source;
    // skipping an entry in one alone would send reports to the wrong object.
    for (ImageTarget* target : engine.findComponents<ImageTarget>(true)) {
        targets_.emplace_back(target);
        described.push_back({target->name(), target->imageFile, target->printedWidth,
                             target->transform().worldMatrix()});
    }
    source_.setTargets(described);
}

bool drawsPrintedPage(const Camera& camera, const ImageTarget& target) {
    if (!camera.isActiveAndEnabled() || !target.isActiveAndEnabled()) return false;
    if (camera.showsPrintedPages) return true;
    return countsAsFound(target.status()) && camera.getComponent<TrackingCamera>() != nullptr;
}

void TrackingModule::inputSnapshot(Engine& engine) {
    reports_.clear();
    SceneObject* camera = camera_.get();
    // Without a tracking camera, reported poses act as world poses. The same matrix goes to poll
    // and into the placement below, so a source that answers inverse(cameraWorld) x home gets its
    // target back at home.
    const Mat4 cameraWorld = camera ? camera->transform().worldMatrix() : Mat4(1.0f);
    source_.poll({engine.time(), cameraWorld}, reports_);
    for (const TrackingReport& report : reports_) {
        if (report.target >= targets_.size()) continue;
        ImageTarget* target = targets_[report.target].get();
        if (!target) continue;
        // Done before the status change, so listeners called by changeStatus find the object
        // already at its new pose.
        if (report.hasPose && !target->posesHeld) target->transform().setWorldMatrix(cameraWorld * report.poseInCamera);
        target->changeStatus(report.status);
    }
    // Looked up again: a listener may have destroyed the camera's object.
    camera = camera_.get();
    if (Camera* view = camera ? camera->getComponent<Camera>() : nullptr) view->lens = source_.intrinsics();
}

void TrackingInitErrorDisplay::show(const std::string& error) {
    shownError_ = error;
    engine().log().write("Tracking initialisation failed: " + escapeForLog(error));
}

TrackingPackage& TrackingPackage::initialise(Engine& engine) {
    if (TrackingPackage* existing = of(engine)) return *existing;
    SceneObject& holder = engine.createObject("TrackingPackage");
    engine.scenes().keepAcrossLoads(holder);
    return holder.addComponent<TrackingPackage>();
}

TrackingPackage* TrackingPackage::of(const Engine& engine) {
    // Looks only at components on root objects, so the holder must stay a root: under a parent it
    // would be missed and initialise would create a second runtime.
    for (SceneObject* root : engine.allRoots())
        if (auto* package = root->getComponent<TrackingPackage>()) return package;
    return nullptr;
}

void TrackingPackage::reportInitialisationError(std::string error) {
    error_ = std::move(error);
    for (TrackingInitErrorDisplay* display : engine().findComponents<TrackingInitErrorDisplay>())
        if (display->isActiveAndEnabled()) display->show(error_);
}

void TrackingPackage::reassociateTrackables() {
    if (TrackingModule* module = TrackingModule::of(engine())) module->reassociate(engine());
}

}  // namespace engine
