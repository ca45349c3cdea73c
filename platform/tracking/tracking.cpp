#include "platform/tracking.h"

#include "platform/engine/engine.h"

namespace engine {

void TrackingInitErrorDisplay::show(const std::string& error) {
    shownError_ = error;
    engine().log().write("Tracking initialisation failed: " + error);
}

TrackingPackage& TrackingPackage::initialise(Engine& engine) {
    if (TrackingPackage* existing = of(engine)) return *existing;
    SceneObject& holder = engine.createObject("TrackingPackage");
    engine.keepAcrossLoads(holder);
    return holder.addComponent<TrackingPackage>();
}

TrackingPackage* TrackingPackage::of(const Engine& engine) {
    for (SceneObject* root : engine.allRoots())
        if (auto* package = root->getComponent<TrackingPackage>()) return package;
    return nullptr;
}

void TrackingPackage::reportInitialisationError(std::string error) {
    error_ = std::move(error);
    for (TrackingInitErrorDisplay* display : engine().findComponents<TrackingInitErrorDisplay>())
        if (display->isActiveAndEnabled()) display->show(error_);
}

}  // namespace engine
