/*
 * Links a component to its object and, through it, to the engine's per-frame walk, effect state,
 * scheduler and log. Calls that need an object go through object(), which throws without one,
 * while those that can be skipped test object_ first.
 */
#include "platform/engine/component.h"

#include "platform/engine/engine.h"
#include "platform/engine/log_escape.h"

namespace engine {

Component::~Component() = default;

void Component::everyFrame() {
    if (object_) object_->engine().leaveFrameStep(*this);
}

SceneObject& Component::object() const {
    if (!object_ || !alive()) throw MissingObjectError("SceneObject");
    return *object_;
}

Transform& Component::transform() const { return object().transform(); }
Engine& Component::engine() const { return object().engine(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Unattached, only the flag changes; there is no engine to refresh.
    if (attached()) engine().refresh(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!attached() || !inEffect_) {
        // Without an object there is no engine to log to, so the finished handle comes back
        // silently.
        if (object_) engine().log().write("Timed routine not started: " + describe() + " is inactive.");
        return {};
    }
    return engine().scheduler().start(*this, std::move(routine));
}

void Component::stopAllRoutines() {
    if (object_) object_->engine().scheduler().stopAll(*this);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (object_) object_->engine().scheduler().stop(handle);
}

std::string Component::describe() const {
    std::string type = demangledTypeName(typeid(*this).name());
    return type + " on '" + (object_ ? escapeForLog(object_->name()) : std::string("no object")) + "'";
}

}  // namespace engine
