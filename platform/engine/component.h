// Components: the behaviour attached to scene objects.
//
// Lifecycle, in order. Each hook runs only while the component is enabled and its object is
// active in the hierarchy (onCreated: the first time the object is active), and a hook that
// throws is skipped for this time with one log line.
//   onCreated        once, when the component is added to an active object (for objects built
//                    by a scene or a template: when the whole build is done, so the builder's
//                    field values are in place), or when its object first becomes active.
//   onEnabled        right after onCreated, and every time the component or its object comes
//                    back into effect; same call, same frame.
//   beforeFirstFrame once, at the start of the frame after the component was first enabled
//                    (before every per-frame hook of that frame). A component destroyed before
//                    then never gets it.
//   everyFrame       every frame after beforeFirstFrame, in creation order, before the routines
//                    of that frame resume (only for components that override it).
//   onFocusChanged   when the app gains or loses focus (delivered at the input phase).
//   onTriggerEntered / onTriggerLeft   at a fixed-rate step, when a collider of the object begins
//                    or ends a trigger contact; a leave also comes at once when a collider of
//                    the contact goes out of effect (trigger_contacts.h).
//   onDisabled       when the component or its object goes out of effect; every routine it runs
//                    is stopped with it.
//   onDestroyed      once, when it is destroyed (after onDisabled); no hook follows.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/entity.h"
#include "platform/engine/routine.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;
class Collider;

class Component : public Entity {
public:
    Component() = default;
    ~Component() override;

    // False for a component that was constructed on its own, never added to an object, or
    // that has been destroyed.
    [[nodiscard]] bool attached() const { return object_ != nullptr && alive() && !destroyed_; }
    // The object this component is attached to; throws MissingObjectError when unattached.
    [[nodiscard]] SceneObject& object() const;
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy: its hooks and routines run.
    [[nodiscard]] bool isActiveAndEnabled() const { return inEffect_; }

    // Runs `routine` at once up to its first wait and keeps it running on this component. A
    // component that is not in effect starts nothing: one log line, and the handle reads as
    // finished.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();
    void stopRoutine(const RoutineHandle& handle);

    // "TypeName on 'object name'", for log lines; the name (the package's) is escaped for the
    // log here, so a line that holds this text does not escape it again.
    [[nodiscard]] std::string describe() const;

    template <class T>
    [[nodiscard]] T* getComponent() const;

protected:
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void beforeFirstFrame() {}
    // The default does nothing and takes the component out of the per-frame walk, so objects
    // without a per-frame step cost nothing per frame. NOTE: an override must not call it.
    virtual void everyFrame();
    virtual void onFocusChanged(bool /*focused*/) {}
    virtual void onTriggerEntered(Collider& /*other*/) {}
    virtual void onTriggerLeft(Collider& /*other*/) {}
    virtual void onDisabled() {}
    virtual void onDestroyed() {}

private:
    friend class Engine;
    friend class ComponentLists;
    friend class SceneObject;
    friend class Scheduler;
    friend class ComponentHooks;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool inEffect_ = false;
    bool started_ = false;
    bool firstFrameQueued_ = false;
    bool destroyed_ = false;
    std::size_t slotInAll_ = SIZE_MAX;          // in the engine's list of all components
    std::size_t slotWithFrameStep_ = SIZE_MAX;  // in its per-frame walk; SIZE_MAX once out
    Routine::promise_type* routines_ = nullptr;
};

// Access to the protected hooks for the engine's own modules (physics, input, focus).
class ComponentHooks {
public:
    static void created(Component& c) { c.onCreated(); }
    static void enabled(Component& c) { c.onEnabled(); }
    static void firstFrame(Component& c) { c.beforeFirstFrame(); }
    static void frame(Component& c) { c.everyFrame(); }
    static void focus(Component& c, bool focused) { c.onFocusChanged(focused); }
    static void triggerEntered(Component& c, Collider& other) { c.onTriggerEntered(other); }
    static void triggerLeft(Component& c, Collider& other) { c.onTriggerLeft(other); }
    static void disabled(Component& c) { c.onDisabled(); }
    static void destroyed(Component& c) { c.onDestroyed(); }
};

}  // namespace engine

#include "platform/engine/scene_object.h"

namespace engine {
template <class T>
T* Component::getComponent() const {
    return object().template getComponent<T>();
}
}  // namespace engine
