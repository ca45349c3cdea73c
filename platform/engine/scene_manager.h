// The scenes of one engine: the builders registered by name, the active scene, the scene of
// objects kept across loads, and the queue of asynchronous loads and unloads.
//
// Loads and unloads run one after another, in the order they were asked for; only the first in
// the queue moves, at the end of a frame (phase 9 of the frame loop, after end-of-frame
// destruction), and the next one moves from the frame after it is done. A load's progress
// climbs over loadFrames frames to 0.9 and stops there while its activation is held; in the
// frame in which it stands at 0.9 with its activation allowed, it activates:
//   1. every object of the active scene is destroyed (hooks onDisabled, onDestroyed); the
//      objects kept across loads stay;
//   2. the new scene becomes the active one and its builder runs inside a build scope, so the
//      new objects get onCreated and onEnabled when the whole build is done, in that frame;
//   3. the load is done: progress 1, isDone true.
// A load of a name that no builder is registered for, and an unload of a scene that is not
// loaded, are done in the frame they reach the front of the queue: failed, with one log line,
// and nothing else changes. A builder that throws leaves what it built so far, with one log
// line. An unload destroys the active scene's objects in the frame it reaches the front; new
// objects then go to a fresh untitled scene.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene.h"
#include "platform/engine/scene_load.h"

namespace engine {

class Engine;
class Log;
class SceneObject;

using SceneBuilder = std::function<void(Engine&, Scene&)>;

class SceneManager {
public:
    // Frames a load needs to reach 0.9 when its activation is allowed.
    static constexpr int loadFrames = 3;

    SceneManager(Engine& engine, const Log& log);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A later registration under the same name replaces the builder; loads already queued
    // build with the one registered when they activate.
    void registerScene(std::string name, SceneBuilder builder);
    [[nodiscard]] bool hasScene(const std::string& name) const { return registry_.count(name) != 0; }
    // The builder registered under `name`; empty when there is none.
    [[nodiscard]] SceneBuilder sceneBuilder(const std::string& name) const;

    // Queues a single-mode load of the scene registered under `name` (see the top of this file).
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    // Queues an unload of the active scene, which must be named `name`.
    std::shared_ptr<SceneLoad> unloadSceneAsync(const std::string& name);

    // The scene new objects go to outside a build; nullptr before the first object or load,
    // and after an unload until the next object.
    [[nodiscard]] Scene* activeScene() const { return active_.get(); }
    [[nodiscard]] Scene& keptScene() { return kept_; }
    [[nodiscard]] const Scene& keptScene() const { return kept_; }
    // Moves the root above `object` (or the object itself) into the kept scene, for good.
    void keepAcrossLoads(SceneObject& object);
    // How many loads have activated so far: it changes exactly when a new scene has replaced
    // the loaded ones.
    [[nodiscard]] std::uint64_t sceneActivations() const { return sceneActivations_; }

    // The roots of the active scene, then those of the kept scene, destroyed ones left out.
    [[nodiscard]] std::vector<SceneObject*> allRoots() const;

private:
    friend class Engine;

    // The scene being built while a builder runs, else the active one (made when missing).
    Scene& sceneForNewObjects();
    // Phase 9: moves the first load or unload of the queue.
    void runLoads();
    void activate(const SceneLoad& load, const SceneBuilder& builder);
    // Destroys the active scene's objects; the scene itself is released at the end of the frame.
    void retireActive();
    // When the engine goes: every object of both scenes is destroyed.
    void destroyAll();
    // End of the frame, after the objects of the retired scenes have been released.
    void releaseRetired() { retired_.clear(); }

    Engine& engine_;
    const Log& log_;
    std::map<std::string, SceneBuilder, std::less<>> registry_;
    std::vector<std::shared_ptr<SceneLoad>> queue_;
    std::unique_ptr<Scene> active_;
    Scene kept_{"KeptAcrossLoads"};
    Scene* building_ = nullptr;
    std::vector<std::unique_ptr<Scene>> retired_;
    std::uint64_t sceneActivations_ = 0;
};

}  // namespace engine
