/*
 * Drives components, objects and scenes through the phases of a frame and decides when their hooks
 * run. Attaching, reparenting and the end of a build lead to createIfReady or refresh, which
 * compare the state a component should have with its flags and call a hook on a change.
 * Destruction has two stages: teardown runs the hooks and stops the routines, then the memory
 * waits in the dead lists until releaseDestroyed frees it. The phases share quitInThisFrame_,
 * which step clears when the next frame begins.
 */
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

constexpr int maxFixedStepsPerFrame = 8;

}  // namespace

Engine::Engine(HostServices host)
    : host_(std::move(host)),
      log_(host_.log),
      settings_(host_.configDir.empty() ? SettingsStore(log_) : SettingsStore(log_, host_.configDir)),
      scheduler_(log_),
      fonts_(log_),
      scenes_(*this, log_) {
    if (!host_.app) {
        ownedApp_ = std::make_unique<NullAppHost>();
        host_.app = ownedApp_.get();
    }
    if (!host_.random) {
        ownedRandom_ = std::make_unique<SeededRandom>(1u);
        host_.random = ownedRandom_.get();
    }
}

// The scenes go first, while the component lists that teardown uses still exist; those are
// declared after scenes_, so member destruction alone would end them too early.
Engine::~Engine() {
    scenes_.destroyAll();
    releaseDestroyed();
}

// The sync count wins over the target rate: a count of 2 on a 60 Hz display gives 2 / 60, about
// 0.033 s. The result 0 means no pacing.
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
    // The tolerance lets a step run when rounding leaves the sum just under 0.02. Steps past the
    // limit are still subtracted: a scaled delta of 0.5 s makes about 25 steps due, of which 8 run
    // and the rest are dropped, so a stall does not burden later frames.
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
        // Taken out first, so a focus change queued by one of these hooks waits for the next frame
        // instead of altering the list being walked.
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
    scenes_.runLoads();
    releaseDestroyed();
}

void Engine::runFirstFrames() {
    components_.runFirstFrames(quitInThisFrame_, [this](Component& c) {
        guardedHook(c, "beforeFirstFrame", [&c] { ComponentHooks::firstFrame(c); });
    });
}

void Engine::runEveryFrame() {
    components_.forEachWithFrameStep(quitInThisFrame_, [this](Component& c) {
        if (c.started_ && c.inEffect_) guardedHook(c, "everyFrame", [&c] { ComponentHooks::frame(c); });
    });
}

void Engine::forEachComponentInEffect(const std::function<void(Component&)>& fn) {
    components_.forEachComponent([&fn](Component& c) {
        if (c.inEffect_) fn(c);
    });
}

void Engine::logHookFailure(const Component& c, const char* hook, const char* what) const {
    log_.write(std::string("Error in ") + hook + " of " + c.describe() + ": " + escapeForLog(what));
}

void Engine::runEndOfFrameDestruction() {
    if (destroyAtEnd_.empty()) return;
    // Objects queued by the destruction hooks land in the emptied list and wait for the next
    // frame. One queued twice is destroyed only once.
    std::vector<Ref<SceneObject>> due;
    due.swap(destroyAtEnd_);
    for (auto& ref : due)
        if (SceneObject* o = ref.get()) destroyNow(*o);
}

void Engine::releaseDestroyed() {
    components_.compact();
    if (!deadObjects_.empty() || !deadComponents_.empty()) {
        // The lists drop their entries for destroyed components before the memory behind those
        // entries is freed.
        components_.forgetDestroyed();
        deadComponents_.clear();
        deadObjects_.clear();
    }
    // After the objects, which name their scene to the last.
    scenes_.releaseRetired();
}

// ---- lifecycle ---------------------------------------------------------------------------------

void Engine::componentAttached(Component& c) {
    components_.add(c);
    createIfReady(c);
}

void Engine::createIfReady(Component& c) {
    if (buildDepth_ > 0) {
        components_.awaitCreation(c);
        return;
    }
    if (c.created_ || !c.attached() || !c.object_->activeInHierarchy()) return;
    // Set before the hook, so nothing the hook does can run onCreated twice. The refresh
    // afterwards reads the flags anew, so a component disabled in onCreated is not enabled.
    c.created_ = true;
    guardedHook(c, "onCreated", [&c] { ComponentHooks::created(c); });
    refresh(c);
}

void Engine::refresh(Component& c) {
    const bool want = c.attached() && c.created_ && c.enabled_ && c.object_->activeInHierarchy();
    if (want == c.inEffect_) return;
    // Recorded before the hooks, so a nested refresh from inside one sees the new state and
    // returns unless it has changed again.
    c.inEffect_ = want;
    if (want) {
        // A component disabled and enabled again before its first frame is already queued and must
        // not be queued twice.
        if (!c.started_ && !c.firstFrameQueued_) components_.awaitFirstFrame(c);
        guardedHook(c, "onEnabled", [&c] { ComponentHooks::enabled(c); });
    } else {
        scheduler_.stopAll(c);
        guardedHook(c, "onDisabled", [&c] { ComponentHooks::disabled(c); });
        // Stopped again because the onDisabled hook may itself have started a routine.
        scheduler_.stopAll(c);
    }
}

void Engine::refreshSubtree(SceneObject& o) {
    std::vector<SceneObject*> objects;
    collectSubtree(o, objects);
    // References rather than pointers, because a hook run for one component may destroy another
    // still ahead in the list.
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

// Only the outermost build releases the waiting components: an instantiate inside a builder takes
// the depth from 2 to 1 and returns.
void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    for (auto& ref : components_.takeAwaitingCreation())
        if (Component* c = ref.get()) createIfReady(*c);
}

// Hooks match what the component went through: onDisabled only if it was in effect, onDestroyed
// only if it was created. One whose object was never active gets neither.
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
    components_.remove(c);
}

// ---- objects -----------------------------------------------------------------------------------

SceneObject& Engine::createObject(std::string name) {
    Scene& scene = scenes_.sceneForNewObjects();
    scene.roots_.push_back(std::make_unique<SceneObject>(*this, &scene, std::move(name)));
    return *scene.roots_.back();
}

SceneObject& Engine::instantiate(const ObjectTemplate& tmpl, Vec3 position, Quat rotation, SceneObject* parent) {
    SceneObject* root = nullptr;
    {
        // Closing the outermost scope runs the creation hooks, so position and rotation are set
        // inside it. They come after the builder and override what it gave the root.
        BuildScope scope(*this);
        root = parent ? &parent->createChild(tmpl.name) : &createObject(tmpl.name);
        if (tmpl.build) {
            try {
                tmpl.build(*root);
            } catch (const std::exception& e) {
                // The object keeps whatever was built before the exception and is still returned.
                log_.write("Object template '" + escapeForLog(tmpl.name) +
                           "' failed to build: " + escapeForLog(e.what()));
            }
        }
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    return *root;
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were. Null means the object
// was not in its owner's list.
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
    o.setSceneOfSubtree(scene);
    if (newParent)
        newParent->children_.push_back(std::move(owned));
    else
        scene->roots_.push_back(std::move(owned));
    // The new ancestors may be active where the old ones were not, or the reverse, so each
    // component below is checked again.
    refreshSubtree(o);
}

void Engine::destroyNow(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<SceneObject*> objects;
    collectSubtree(object, objects);
    // The whole subtree is flagged before any hook runs, so a hook that destroys one of these
    // objects again returns at once, and searches pass over them.
    for (SceneObject* o : objects) o->destroyed_ = true;
    for (SceneObject* o : objects) {
        // Hooks may remove components from the object, so the loop walks a copy. The pointers stay
        // valid because a removed component moves to deadComponents_.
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
            // Kept rather than freed, because the component may be destroying itself from its own
            // code.
            deadComponents_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void Engine::destroyAtEndOfFrame(SceneObject& object) { destroyAtEnd_.emplace_back(&object); }

SceneObject* Engine::find(std::string_view name) const {
    std::function<SceneObject*(SceneObject&)> search = [&](SceneObject& o) -> SceneObject* {
        // An inactive or destroyed object hides everything below it from the search.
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

}  // namespace engine
