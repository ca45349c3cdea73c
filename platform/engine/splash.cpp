/*
 * Ties the splash to the engine's count of scene activations: begin() stores the count, playing()
 * holds only while the engine still reports the same one, and draw() advances the splash only
 * while playing() holds.
 */
#include "platform/engine/splash.h"

#include "platform/engine/engine.h"

namespace engine {

StartupSplash& StartupSplash::of(Engine& engine) {
    for (SceneObject* root : engine.scenes().keptScene().rootObjects())
        if (auto* splash = root->getComponent<StartupSplash>()) return *splash;
    SceneObject& holder = engine.createObject("StartupSplash");
    engine.scenes().keepAcrossLoads(holder);
    return holder.addComponent<StartupSplash>();
}

bool StartupSplash::playing() const {
    return playing_ && attached() && engine().scenes().sceneActivations() == begunOver_;
}

void StartupSplash::begin() {
    playing_ = true;
    elapsed_ = 0.0f;
    framesDrawn_ = 0;
    begunOver_ = attached() ? engine().scenes().sceneActivations() : 0;
}

void StartupSplash::draw() {
    if (!playing()) {
        playing_ = false;
        return;
    }
    // The frame that reaches `duration` still counts: at 2 seconds and a delta of 0.5, the fourth
    // call ends it.
    ++framesDrawn_;
    elapsed_ += engine().time().delta;
    if (elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
