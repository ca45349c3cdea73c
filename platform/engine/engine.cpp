#include "platform/engine/engine.h"

#include <algorithm>

#include "platform/engine/log_escape.h"
#include "platform/engine/null_host.h"

namespace engine {
namespace {

void collectSubtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (SceneObject* c : o.children()) collectSubtree(*c, out);
}

void setSceneOfSubtree(SceneObject& o, Scene* scene, auto& self) {
    self(o, scene);
    for (SceneObject* c : o.children()) setSceneOfSubtree(*c, scene, self);
}

constexpr int maxFixedStepsPerFrame = 8;

}  // namespace

Engine::Engine(HostServices host)
    : host_(std::move(host)),
      log_(host_.log),
      settings_(host_.configDir.empty() ? SettingsStore(log_) : SettingsStore(log_, host_.configDir)),
      scheduler_(log_),
      fonts_(log_) {
    if (!host_.app) {
        ownedApp_ = std::make_unique<NullAppHost>();
        host_.app = ownedApp_.get();
    }
    if (!host_.random) {
        ownedRandom_ = std::make_unique<SeededRandom>(1u);
        host_.random = ownedRandom_.get();
    }
    everyFrame_.reserve(1024);
    frameHooks_.reserve(1024);
    firstFrame_.reserve(256);
}

Engine::~Engine() {
    if (active_) destroyScene(*active_);
    destroyScene(kept_);
    releaseDestroyed();
}

double Engine::pacedFrameSeconds(double displayHz) const {
    if (vSyncCount_ > 0) return vSyncCount_ / displayHz;
    if (targetFrameRate_ > 0) return 1.0 / targetFrameRate_;
    return 0.0;
}

void Engine::quit() {
    quitInThisFrame_ = true;
    scheduler_.holdUntilNextFrame();
    settings_.save();
    host_.app->quit();
}

bool Engine::openUrl(const std::string& url) { return host_.app->openUrl(url); }

// ---- the frame ---------------------------------------------------------------------------------

void Engine::step(float hostDelta) {
    insideFrame_ = true;
    quitInThisFrame_ = false;
    // A quit ends the frame where it comes: no phase after it runs (the walks inside a phase
    // stop on their own), and the frame is over.
    struct FrameEnd {
        bool& inside;
        ~FrameEnd() { inside = false; }
    } frameEnd{insideFrame_};

    // 1. Clock: every step of this frame reads the same delta and time.
    unscaledDelta_ = hostDelta;
    const float delta = hostDelta * timeScale_;
    ++frame_;
    clock_ += delta;
    scheduler_.beginFrame({delta, clock_, frame_});

    // 2. Fixed-rate steps due: physics first, then the trigger contacts of the poses it left,
    //    so fixed-step waiters see both.
    fixedAccumulator_ += delta;
    for (int n = 0; fixedAccumulator_ + 1e-6f >= fixedStepSeconds; ++n) {
        fixedAccumulator_ -= fixedStepSeconds;
        // A long stall is not caught up step by step; after a quit no step runs.
        if (n >= maxFixedStepsPerFrame || quitInThisFrame_) continue;
        for (EngineModule* m : modules_) m->fixedStep(*this, fixedStepSeconds);
        physics_.triggerContacts().step(*this, physics_.colliders().members());
        scheduler_.runFixedStep();
    }
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;
    if (quitInThisFrame_) return;

    // 3. Input snapshot, then focus changes, so hooks of this frame see the same input.
    for (EngineModule* m : modules_) m->inputSnapshot(*this);
    if (!pendingFocus_.empty()) {
        std::vector<bool> focus;
        focus.swap(pendingFocus_);
        for (bool f : focus)
            forEachComponentInEffect([&](Component& c) {
                if (!quitInThisFrame_) guardedHook(c, "onFocusChanged", [&] { ComponentHooks::focus(c, f); });
            });
    }
    if (quitInThisFrame_) return;

    // 4. First frames of the components enabled since the last frame, before any per-frame hook.
    runFirstFrames();
    if (quitInThisFrame_) return;

    // 5. Per-frame hooks in creation order.
    runEveryFrame();
    if (quitInThisFrame_) return;

    // 6. Routines whose waits have ended, first in first out.
    scheduler_.runFrameWaits();
    if (quitInThisFrame_) return;
    for (EngineModule* m : modules_) m->afterFrameWaits(*this);

    // 7. Drawing: the host's renderer reads the visual components as they now stand.
    for (EngineModule* m : modules_) m->draw(*this);

    // 8. End-of-frame waiters, after drawing.
    scheduler_.runEndOfFrame();
    if (quitInThisFrame_) return;

    // 9. Deferred destruction, then scene loads (which may replace the whole scene), then
    //    release of the memory of everything destroyed in this frame.
    runEndOfFrameDestruction();
    runSceneLoads();
    releaseDestroyed();
}

void Engine::runFirstFrames() {
    const std::size_t snapshot = firstFrame_.size();
    std::size_t write = 0;
    for (std::size_t i = 0; i < snapshot; ++i) {
        Component* c = std::exchange(firstFrame_[i], nullptr);
        if (!c || !c->alive() || c->destroyed_ || c->started_) continue;
        if (!c->inEffect_ || quitInThisFrame_) {
            firstFrame_[write++] = c;  // waits until it is in effect again, or the frame after a quit
            continue;
        }
        c->started_ = true;
        c->firstFrameQueued_ = false;
        guardedHook(*c, "beforeFirstFrame", [c] { ComponentHooks::firstFrame(*c); });
    }
    for (std::size_t i = snapshot; i < firstFrame_.size(); ++i)
        if (firstFrame_[i]) firstFrame_[write++] = firstFrame_[i];
    firstFrame_.resize(write);
}

void Engine::runEveryFrame() {
    const std::size_t snapshot = frameHooks_.size();
    for (std::size_t i = 0; i < snapshot && !quitInThisFrame_; ++i) {
        Component* c = frameHooks_[i];
        if (c && c->started_ && c->inEffect_) guardedHook(*c, "everyFrame", [c] { ComponentHooks::frame(*c); });
    }
}

void Engine::dropFrameHook(Component& c) {
    if (c.hookSlot_ < frameHooks_.size() && frameHooks_[c.hookSlot_] == &c) {
        frameHooks_[c.hookSlot_] = nullptr;
        ++frameHookHoles_;
    }
    c.hookSlot_ = SIZE_MAX;
}

void Engine::forEachComponentInEffect(const std::function<void(Component&)>& fn) {
    const std::size_t snapshot = everyFrame_.size();
    for (std::size_t i = 0; i < snapshot; ++i)
        if (Component* c = everyFrame_[i]; c && c->inEffect_) fn(*c);
}

void Engine::logHookFailure(const Component& c, const char* hook, const char* what) const {
    log_.write(std::string("Error in ") + hook + " of " + c.describe() + ": " + escapeForLog(what));
}

void Engine::runEndOfFrameDestruction() {
    if (destroyAtEnd_.empty()) return;
    std::vector<Ref<SceneObject>> due;
    due.swap(destroyAtEnd_);
    for (auto& ref : due)
        if (SceneObject* o = ref.get()) destroyNow(*o);
}

// Closes the holes of a component list, keeping its order and each component's slot in it.
void Engine::compact(std::vector<Component*>& list, std::size_t& holes, std::size_t Component::*slot) {
    if (holes == 0) return;
    std::size_t write = 0;
    for (Component* c : list) {
        if (!c) continue;
        c->*slot = write;
        list[write++] = c;
    }
    list.resize(write);
    holes = 0;
}

void Engine::releaseDestroyed() {
    compact(everyFrame_, everyFrameHoles_, &Component::frameSlot_);
    compact(frameHooks_, frameHookHoles_, &Component::hookSlot_);
    if (deadObjects_.empty() && deadComponents_.empty() && deadScenes_.empty()) return;
    std::erase_if(firstFrame_, [](Component* c) { return !c || !c->alive(); });
    std::erase_if(awaitingCreate_, [](const Ref<Component>& r) { return !r; });
    deadComponents_.clear();
    deadObjects_.clear();
    deadScenes_.clear();
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Engine::componentAttached(Component& c) {
    c.frameSlot_ = everyFrame_.size();
    everyFrame_.push_back(&c);
    c.hookSlot_ = frameHooks_.size();
    frameHooks_.push_back(&c);
    createIfReady(c);
}

void Engine::createIfReady(Component& c) {
    if (buildDepth_ > 0) {
        awaitingCreate_.emplace_back(&c);
        return;
    }
    if (c.created_ || !c.attached() || !c.object_->activeInHierarchy()) return;
    c.created_ = true;
    guardedHook(c, "onCreated", [&c] { ComponentHooks::created(c); });
    refresh(c);
}

void Engine::refresh(Component& c) {
    const bool want = c.attached() && c.created_ && c.enabled_ && c.object_->activeInHierarchy();
    if (want == c.inEffect_) return;
    c.inEffect_ = want;
    if (want) {
        if (!c.started_ && !c.firstFrameQueued_) {
            c.firstFrameQueued_ = true;
            firstFrame_.push_back(&c);
        }
        guardedHook(c, "onEnabled", [&c] { ComponentHooks::enabled(c); });
    } else {
        scheduler_.stopAll(c);
        guardedHook(c, "onDisabled", [&c] { ComponentHooks::disabled(c); });
        scheduler_.stopAll(c);
    }
}

void Engine::refreshSubtree(SceneObject& o) {
    std::vector<SceneObject*> objects;
    collectSubtree(o, objects);
    std::vector<Ref<Component>> comps;
    for (SceneObject* obj : objects)
        for (auto& c : obj->components_) comps.emplace_back(c.get());
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c || c->destroyed_) continue;
        if (!c->created_)
            createIfReady(*c);
        else
            refresh(*c);
    }
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<Component>> pending;
    pending.swap(awaitingCreate_);
    for (auto& ref : pending)
        if (Component* c = ref.get()) createIfReady(*c);
}

void Engine::teardown(Component& c) {
    if (c.destroyed_) return;
    const bool wasInEffect = c.inEffect_;
    c.inEffect_ = false;
    scheduler_.stopAll(c);
    if (wasInEffect) guardedHook(c, "onDisabled", [&c] { ComponentHooks::disabled(c); });
    if (c.created_) guardedHook(c, "onDestroyed", [&c] { ComponentHooks::destroyed(c); });
    c.destroyed_ = true;
    scheduler_.stopAll(c);
    c.markDestroyed();
    if (c.frameSlot_ < everyFrame_.size() && everyFrame_[c.frameSlot_] == &c) {
        everyFrame_[c.frameSlot_] = nullptr;
        ++everyFrameHoles_;
    }
    dropFrameHook(c);
}

// ---- objects -----------------------------------------------------------------------------------

Scene& Engine::sceneForNewObjects() {
    if (building_) return *building_;
    if (!active_) active_ = std::make_unique<Scene>("Untitled");
    return *active_;
}

SceneObject& Engine::createObject(std::string name) {
    Scene& scene = sceneForNewObjects();
    scene.roots_.push_back(std::make_unique<SceneObject>(*this, &scene, std::move(name)));
    return *scene.roots_.back();
}

SceneObject& Engine::instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    SceneObject* root = nullptr;
    {
        BuildScope scope(*this);
        root = parent ? &parent->createChild(tmpl.name) : &createObject(tmpl.name);
        if (tmpl.build) {
            try {
                tmpl.build(*root);
            } catch (const std::exception& e) {
                log_.write("Object template '" + escapeForLog(tmpl.name) +
                           "' failed to build: " + escapeForLog(e.what()));
            }
        }
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    return *root;
}

std::unique_ptr<SceneObject> Engine::detach(SceneObject& o) {
    auto& list = o.parent_ ? o.parent_->children_ : o.scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &o) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    return nullptr;
}

void Engine::reparent(SceneObject& o, SceneObject* newParent) {
    std::unique_ptr<SceneObject> owned = detach(o);
    if (!owned) return;
    o.parent_ = newParent;
    Scene* scene = newParent ? newParent->scene_ : o.scene_;
    auto assign = [](SceneObject& obj, Scene* s) { obj.scene_ = s; };
    setSceneOfSubtree(o, scene, assign);
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        scene->roots_.push_back(std::move(owned));
    refreshSubtree(o);
}

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (root->scene_ == &kept_ || root->destroyed_) return;
    std::unique_ptr<SceneObject> owned = detach(*root);
    if (!owned) return;
    auto assign = [](SceneObject& obj, Scene* s) { obj.scene_ = s; };
    setSceneOfSubtree(*root, &kept_, assign);
    kept_.roots_.push_back(std::move(owned));
}

void Engine::destroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<SceneObject*> objects;
    collectSubtree(object, objects);
    for (SceneObject* o : objects) o->destroyed_ = true;
    for (SceneObject* o : objects) {
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) teardown(*c);
    }
    for (SceneObject* o : objects) o->markDestroyed();
    if (auto owned = detach(object)) deadObjects_.push_back(std::move(owned));
}

void Engine::destroyNow(Component& component) {
    if (component.destroyed_ || !component.object_) return;
    teardown(component);
    auto& list = component.object_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &component) {
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void Engine::destroyAtEndOfFrame(SceneObject& object) { destroyAtEnd_.emplace_back(&object); }

SceneObject* Engine::find(std::string_view name) const {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        if (o.destroyed_ || !o.activeInHierarchy()) return nullptr;
        if (o.name_ == name) return &o;
        for (auto& c : o.children_)
            if (SceneObject* f = search(*c)) return f;
        return nullptr;
    };
    for (SceneObject* root : allRoots())
        if (SceneObject* f = search(*root)) return f;
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    std::function<void(SceneObject&)> search = [&](SceneObject& o) {
        if (o.destroyed_ || !o.activeInHierarchy()) return;
        if (o.tag_ == tag) out.push_back(&o);
        for (auto& c : o.children_) search(*c);
    };
    for (SceneObject* root : allRoots()) search(*root);
    return out;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> Engine::allRoots() const {
    std::vector<SceneObject*> out;
    if (active_)
        for (SceneObject* r : active_->rootObjects()) out.push_back(r);
    for (SceneObject* r : kept_.rootObjects()) out.push_back(r);
    return out;
}

// ---- scenes ------------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneBuilder builder) { registry_[std::move(name)] = std::move(builder); }

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    loads_.push_back(load);
    return load;
}

std::shared_ptr<SceneLoad> Engine::unloadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    load->unload = true;
    loads_.push_back(load);
    return load;
}

void Engine::runSceneLoads() {
    if (loads_.empty()) return;
    std::shared_ptr<SceneLoad> load = loads_.front();
    auto finishLoad = [&](bool failed) {
        load->failed = failed;
        load->progress = 1.0f;
        load->isDone = true;
        loads_.erase(loads_.begin());
    };
    if (load->unload) {
        if (!active_ || active_->name() != load->sceneName) {
            log_.write("Scene '" + escapeForLog(load->sceneName) + "' could not be unloaded: it is not loaded.");
            finishLoad(true);
            return;
        }
        destroyScene(*active_);
        deadScenes_.push_back(std::move(active_));
        finishLoad(false);
        return;
    }
    if (!hasScene(load->sceneName)) {
        log_.write("Scene '" + escapeForLog(load->sceneName) +
                   "' could not be loaded: no scene of that name is registered.");
        finishLoad(true);
        return;
    }
    if (load->progress < 0.9f) load->progress = std::min(0.9f, load->progress + 0.9f / loadFrames + 1e-6f);
    if (load->progress >= 0.9f && load->allowSceneActivation) {
        activate(*load);
        finishLoad(false);
    }
}

void Engine::activate(SceneLoad& load) {
    if (active_) {
        destroyScene(*active_);
        deadScenes_.push_back(std::move(active_));
    }
    active_ = std::make_unique<Scene>(load.sceneName);
    ++sceneActivations_;
    BuildScope scope(*this);
    building_ = active_.get();
    try {
        registry_.find(load.sceneName)->second(*this, *active_);
    } catch (const std::exception& e) {
        log_.write("Scene '" + escapeForLog(load.sceneName) + "' failed to build: " + escapeForLog(e.what()));
    }
    building_ = nullptr;
}

void Engine::destroyScene(Scene& scene) {
    for (SceneObject* root : scene.rootObjects()) destroyNow(*root);
}

}  // namespace engine
