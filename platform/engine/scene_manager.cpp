/*
 * Swaps the active scene through a queue of requests while a second scene holds the objects that
 * outlive the swap. Callers queue a request and keep the shared SceneLoad, which runLoads updates
 * in place as it works on the front entry. Activation retires the old scene first, then directs
 * new objects into the new one while its builder runs. Retired scenes stay allocated until
 * releaseRetired.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/scene_object.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, const Log& log) : engine_(engine), log_(log) {}

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    registry_[std::move(name)] = std::move(builder);
}

SceneBuilder SceneManager::sceneBuilder(const std::string& name) const {
    const auto it = registry_.find(name);
    return it == registry_.end() ? SceneBuilder() : it->second;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    queue_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> SceneManager::unloadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    load->unload = true;
    queue_.push_back(load);
    return load;
}

void SceneManager::keepAcrossLoads(SceneObject& object) {
    // A scene owns roots only, so the whole tree above the object has to move. Ownership passes
    // from detach to kept_; when detach hands nothing back, the scene pointers stay as they were.
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &kept_ || root->destroyed_) return;
    std::unique_ptr<SceneObject> owned = engine_.detach(*root);
    if (!owned) return;
    root->setSceneOfSubtree(&kept_);
    kept_.roots_.push_back(std::move(owned));
}

std::vector<SceneObject*> SceneManager::allRoots() const {
    std::vector<SceneObject*> out;
    if (active_)
        for (SceneObject* r : active_->rootObjects()) out.push_back(r);
    for (SceneObject* r : kept_.rootObjects()) out.push_back(r);
    return out;
}

Scene& SceneManager::sceneForNewObjects() {
    if (building_) return *building_;
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    return *active_;
}

void SceneManager::runLoads() {
    if (queue_.empty()) return;
    // A copy of the pointer, not a reference into queue_: a builder may queue further loads and
    // make the vector reallocate. Those are appended, so the entry finish erases is still this
    // one.
    std::shared_ptr<SceneLoad> load = queue_.front();
    auto finish = [&](bool failed) {
        load->failed = failed;
        // Failed requests end at 1 as well, so a caller has to read failed to tell the outcomes
        // apart.
        load->progress = 1.0f;
        load->isDone = true;
        queue_.erase(queue_.begin());
    };
    if (load->unload) {
        if (!active_ || active_->name() != load->sceneName) {
            log_.write("Scene '" + escapeForLog(load->sceneName) + "' could not be unloaded: it is not loaded.");
            finish(true);
            return;
        }
        retireActive();
        finish(false);
        return;
    }
    // Looked up on each call rather than when queued, so a scene registered after the request but
    // before its turn is still found.
    const auto registered = registry_.find(load->sceneName);
    if (registered == registry_.end()) {
        log_.write("Scene '" + escapeForLog(load->sceneName) +
                   "' could not be loaded: no scene of that name is registered.");
        finish(true);
        return;
    }
    // With loadFrames 3 the steps are about 0.3, 0.6 and 0.9, and activation can follow in the
    // third call. The extra 1e-6 keeps rounding from leaving the third step just short of 0.9; min
    // caps the excess.
    if (load->progress < 0.9f) load->progress = std::min(0.9f, load->progress + 0.9f / loadFrames + 1e-6f);
    if (load->progress >= 0.9f && load->allowSceneActivation) {
        // A copy: a builder may register scenes, its own name included, while it runs.
        const SceneBuilder builder = registered->second;
        activate(*load, builder);
        finish(false);
    }
}

void SceneManager::activate(const SceneLoad& load, const SceneBuilder& builder) {
    retireActive();
    active_ = std::make_unique<Scene>(load.sceneName);
    ++sceneActivations_;
    Engine::BuildScope scope(engine_);
    building_ = active_.get();
    try {
        builder(engine_, *active_);
    } catch (const std::exception& e) {
        log_.write("Scene '" + escapeForLog(load.sceneName) + "' failed to build: " + escapeForLog(e.what()));
    }
    // Cleared after a failed build too, and before scope closes at the end of the function.
    building_ = nullptr;
}

void SceneManager::retireActive() {
    if (!active_) return;
    // rootObjects returns a separate vector, so a hook that changes the scene's root list does not
    // upset this loop.
    for (SceneObject* root : active_->rootObjects()) engine_.destroyNow(*root);
    retired_.push_back(std::move(active_));
}

void SceneManager::destroyAll() {
    retireActive();
    for (SceneObject* root : kept_.rootObjects()) engine_.destroyNow(*root);
}

}  // namespace engine
