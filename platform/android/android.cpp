/*
 * Handles pass a Java reference id from one owner to the next so that it is released once, and the
 * services are found by searching the engine's root objects.
 */
#include "platform/android.h"

#include <utility>

#include "platform/engine/engine.h"

namespace engine {

JavaObject::JavaObject(JavaObject&& other) noexcept
    : bridge_(std::exchange(other.bridge_, nullptr)), id_(std::exchange(other.id_, 0)) {}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    // Without this check, a self-move would release the very reference the handle should keep.
    if (this != &other) {
        release();
        bridge_ = std::exchange(other.bridge_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void JavaObject::release() {
    if (bridge_ && id_ != 0) bridge_->releaseReference(id_);
    // Clearing both fields makes a later release, such as the destructor's, do nothing.
    bridge_ = nullptr;
    id_ = 0;
}

std::string JavaValue::asString() const {
    // Nothing is converted: an int 5 or a null throws too.
    if (const auto* s = std::get_if<std::string>(&plain_)) return *s;
    throw JavaException("java.lang.ClassCastException", "the value is not a java.lang.String");
}

AndroidServices& AndroidServices::install(Engine& engine, std::unique_ptr<Permissions> permissions,
                                          std::unique_ptr<JavaBridge> java) {
    SceneObject& holder = engine.createObject("AndroidServices");
    engine.scenes().keepAcrossLoads(holder);
    return holder.addComponent<AndroidServices>(std::move(permissions), std::move(java));
}

AndroidServices* AndroidServices::of(const Engine& engine) {
    // The first match in allRoots() order wins, even after a second install.
    for (SceneObject* root : engine.allRoots())
        if (auto* services = root->getComponent<AndroidServices>()) return services;
    return nullptr;
}

AndroidServices& AndroidServices::require(const Engine& engine) { return engine::require(of(engine)); }

}  // namespace engine
