// Allocation-free walks over the loaded scenes, for the host's per-frame readers (renderer, UI
// pointer): the active scene's roots first, then the kept scene's, each depth first in child
// order. Destroyed objects, and objects not active in the hierarchy, are skipped with their
// subtrees. The visitor must not add or remove objects while the walk runs.
#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace engine {

template <class Visit>
void forEachActiveObjectBelow(SceneObject& object, Visit& visit) {
    if (object.destroyed() || !object.activeSelf()) return;
    visit(object);
    for (std::size_t i = 0; i < object.childCount(); ++i) forEachActiveObjectBelow(object.child(i), visit);
}

// Calls visit(SceneObject&) for every object active in the hierarchy.
template <class Visit>
void forEachActiveObject(Engine& engine, Visit&& visit) {
    auto walkScene = [&visit](Scene& scene) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) forEachActiveObjectBelow(scene.root(i), visit);
    };
    if (Scene* active = engine.scenes().activeScene()) walkScene(*active);
    walkScene(engine.scenes().keptScene());
}

// The first live, enabled component of kind T on `object` (no allocation).
template <class T>
[[nodiscard]] T* enabledComponent(const SceneObject& object) {
    for (const auto& c : object.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

}  // namespace engine
