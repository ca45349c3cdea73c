// The engine: the frame loop, which runs the lifecycle of components (their lists are
// component_lists.h), timed routines and the scenes' loads (scene_manager.h), over the objects
// of the loaded scenes, with the host seams (log, settings store, app host, random source) it
// was given.
//
// One frame, in this order (step()):
//   1. Clock: frame number, frame delta (the host's delta times the time scale), clock time.
//   2. Fixed-rate steps due (0.02 s of frame time each): module physics, trigger contacts with
//      their enter and leave hooks, then fixed-step waiters.
//   3. Input: modules take their input snapshot; pending focus changes are delivered.
//   4. beforeFirstFrame of the components enabled since the last frame.
//   5. everyFrame of every component in effect, in creation order.
//   6. Routines whose waits have ended (next frame, seconds, predicates, other routines), FIFO.
//   7. Drawing: modules draw (the core itself never draws).
//   8. End-of-frame waiters, FIFO.
//   9. End-of-frame destruction, then the first of the queued scene loads and unloads moves
//      (progress, activation), then memory of destroyed objects is released.
//
// Walks over components take the list size when they begin: components added during a walk
// wait for the next frame, and destroyed ones are skipped in place.
//
// A quit ends the frame in which it comes, as the end of the process would: from the quit until
// the next frame begins, no click listener, hook or routine runs. The walk in progress stops
// (what it has not reached keeps its place: routines their waits, components their first
// frame), and no later phase of the frame runs. A host that goes on stepping frames after a quit
// (tests do) finds everything where it stood.
//
// Objects built by a scene builder or an object template get their onCreated/onEnabled hooks
// when the whole build is done, so that the values the builder sets are in place first.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/app.h"
#include "platform/engine/component.h"
#include "platform/engine/component_lists.h"
#include "platform/engine/font.h"
#include "platform/engine/in_effect_list.h"
#include "platform/engine/log.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_load.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"

namespace engine {

class AudioDevice;
class Camera;
class Engine;
class InputModule;

// A part of the engine that takes a share of each frame (physics, input, drawing, audio).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void fixedStep(Engine&, float /*step*/) {}
    virtual void inputSnapshot(Engine&) {}
    virtual void afterFrameWaits(Engine&) {}
    virtual void draw(Engine&) {}
    // Frees the module's copies of assets that no loaded scene uses any more (a renderer's GPU
    // buffers, say); called by releaseUnusedAssets (assets.h), outside the frame's phases.
    virtual void releaseUnusedAssets(Engine&) {}
};

// An object template: a builder for a small tree of objects, instantiated as often as needed.
struct ObjectTemplate {
    std::string name;
    std::function<void(SceneObject& root)> build;
    // Where the build comes from when it is not code (a content package's template name).
    std::string source{};
};

struct HostServices {
    LogSink* log = nullptr;
    // nullptr: the engine's null host and seeded random source (null_host.h).
    AppHost* app = nullptr;
    RandomSource* random = nullptr;
    // The sound device audio sources play through; nullptr: the null output (audio.h).
    AudioDevice* audio = nullptr;
    AppFacts facts;
    // Where settings.json lives; empty keeps the settings in memory only.
    std::filesystem::path configDir;
};

class Engine {
public:
    static constexpr float fixedStepSeconds = 0.02f;

    explicit Engine(HostServices host);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- frame loop -------------------------------------------------------------------------
    // Runs one frame with the given delta (seconds since the previous frame, as the host
    // measured it); the frame's delta and clock advance by that delta times the time scale.
    void step(float delta);
    // How fast frame time passes against the host's time: 1 by default, 0 stops the clock,
    // motions, timed waits and fixed-rate steps (not the frames themselves). Not negative.
    void setTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    // The current frame's delta as the host gave it, before the time scale; for what must run
    // at the pace of real time whatever the scale (a UI fade, say).
    [[nodiscard]] float unscaledDelta() const { return unscaledDelta_; }
    // A frame delta in force before the first frame and for components that read it outside
    // a frame; step() replaces it.
    void setInitialDelta(float delta) {
        unscaledDelta_ = delta;
        scheduler_.beginFrame({delta * timeScale_, clock_, frame_});
    }
    [[nodiscard]] const FrameTime& time() const { return scheduler_.now(); }
    [[nodiscard]] std::uint64_t frameCount() const { return frame_; }
    [[nodiscard]] bool insideFrame() const { return insideFrame_; }

    // The pacing that the host's runner honours: with a vertical sync count above 0 the
    // display's rate divided by it, else the target frame rate (-1: as fast as possible).
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    void setVSyncCount(int count) { vSyncCount_ = count; }
    [[nodiscard]] int targetFrameRate() const { return targetFrameRate_; }
    [[nodiscard]] int vSyncCount() const { return vSyncCount_; }
    // Seconds per frame that the runner aims for, given the display's refresh rate.
    [[nodiscard]] double pacedFrameSeconds(double displayHz = 60.0) const;

    void addModule(EngineModule& module) { modules_.push_back(&module); }
    [[nodiscard]] const std::vector<EngineModule*>& modules() const { return modules_; }
    // The input module that components read (input.h); nullptr until one is attached.
    void attachInput(const InputModule& module) { input_ = &module; }
    [[nodiscard]] const InputModule* attachedInput() const { return input_; }
    // Queues a focus change for delivery at the next frame's input phase.
    void changeFocus(bool focused) { pendingFocus_.push_back(focused); }

    // --- host seams -------------------------------------------------------------------------
    [[nodiscard]] const Log& log() const { return log_; }
    [[nodiscard]] SettingsStore& settings() { return settings_; }
    // The fonts the content registered, found by name.
    [[nodiscard]] FontLibrary& fonts() { return fonts_; }
    [[nodiscard]] AppHost& app() { return *host_.app; }
    [[nodiscard]] AudioDevice* audioDevice() const { return host_.audio; }
    [[nodiscard]] const AppFacts& facts() const { return host_.facts; }
    [[nodiscard]] AppFacts& facts() { return host_.facts; }
    [[nodiscard]] float randomRange(float min, float max) { return host_.random->range(min, max); }
    // Every way the app ends comes through here: the settings are saved first, and the frame
    // ends (see the top of this file).
    void quit();
    // True from a quit until the next frame begins: nothing of the app may act meanwhile.
    [[nodiscard]] bool quitInThisFrame() const { return quitInThisFrame_; }
    [[nodiscard]] bool quitRequested() const { return host_.app->quitRequested(); }
    bool openUrl(const std::string& url);

    // --- objects ----------------------------------------------------------------------------
    // A new root object in the scene being built, or else the active scene.
    SceneObject& createObject(std::string name);
    SceneObject& instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);
    // Destroys at once: hooks onDisabled and onDestroyed run now, routines stop, and every
    // reference reads as absent from here on. Memory is released at the end of the frame.
    void destroyNow(SceneObject& object);
    void destroyNow(Component& component);
    // Destroys at the end of the current frame (phase 9).
    void destroyAtEndOfFrame(SceneObject& object);

    // The first active object of that name in the loaded scenes, depth first; nullptr if none.
    [[nodiscard]] SceneObject* find(std::string_view name) const;
    // The first active object with that tag; nullptr if none.
    [[nodiscard]] SceneObject* findWithTag(std::string_view tag) const;
    [[nodiscard]] std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* root : allRoots())
            for (T* t : root->componentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    [[nodiscard]] std::vector<SceneObject*> allRoots() const { return scenes_.allRoots(); }

    // --- what components in effect have joined -------------------------------------------
    // The colliders that casts can hit (physics.h).
    [[nodiscard]] PhysicsWorld& physics() { return physics_; }
    [[nodiscard]] const PhysicsWorld& physics() const { return physics_; }
    // The cameras in effect, in the order they came into effect (render.h).
    [[nodiscard]] InEffectList<Camera>& cameras() { return cameras_; }
    [[nodiscard]] const InEffectList<Camera>& cameras() const { return cameras_; }

    // --- scenes -----------------------------------------------------------------------------
    // The scene registry, the loaded scenes and the loads (scene_manager.h).
    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] const SceneManager& scenes() const { return scenes_; }

    // --- routines ---------------------------------------------------------------------------
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }

    // Calls `fn` with every component in effect, for host events such as focus changes.
    void forEachComponentInEffect(const std::function<void(Component&)>& fn);
    // Runs a hook of `c`; an exception is written to the log as one line and swallowed.
    template <class Fn>
    void guardedHook(Component& c, const char* hook, Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            logHookFailure(c, hook, e.what());
        } catch (...) {
            logHookFailure(c, hook, "unknown error");
        }
    }

    // Defers onCreated/onEnabled of every object built while the scope lives.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
        ~BuildScope() { engine_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };

private:
    friend class SceneObject;
    friend class Component;
    friend class SceneManager;

    // Lifecycle.
    void logHookFailure(const Component& c, const char* hook, const char* what) const;
    void leaveFrameStep(Component& c) { components_.leaveFrameStep(c); }
    void componentAttached(Component& c);
    void refresh(Component& c);
    void refreshSubtree(SceneObject& o);
    void createIfReady(Component& c);
    void teardown(Component& c);
    void endBuild();
    void reparent(SceneObject& o, SceneObject* newParent);
    std::unique_ptr<SceneObject> detach(SceneObject& o);

    // Frame phases.
    void runFirstFrames();
    void runEveryFrame();
    void runEndOfFrameDestruction();
    void releaseDestroyed();

    HostServices host_;
    Log log_;
    SettingsStore settings_;
    Scheduler scheduler_;
    FontLibrary fonts_;

    std::uint64_t frame_ = 0;
    double clock_ = 0.0;
    float timeScale_ = 1.0f;
    float unscaledDelta_ = 0.0f;
    float fixedAccumulator_ = 0.0f;
    bool insideFrame_ = false;
    bool quitInThisFrame_ = false;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;

    std::vector<EngineModule*> modules_;
    const InputModule* input_ = nullptr;
    std::vector<bool> pendingFocus_;
    // Declared before the scenes: components leave these while the scenes are torn down.
    PhysicsWorld physics_;
    InEffectList<Camera> cameras_;

    SceneManager scenes_;

    int buildDepth_ = 0;
    ComponentLists components_;
    std::vector<Ref<SceneObject>> destroyAtEnd_;
    std::vector<std::unique_ptr<SceneObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::unique_ptr<AppHost> ownedApp_;
    std::unique_ptr<RandomSource> ownedRandom_;
};

}  // namespace engine
