// Scene objects: named, tagged nodes of a scene with a transform, ordered children and
// components. An object owns its children and its components; a scene owns its root objects.
//
// An object is active in the hierarchy only while it and all its ancestors are active.
// Lookups (children, components, finds) never return destroyed objects or components.
// Destroying is done through Engine::destroyNow / destroyAtEndOfFrame.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/entity.h"
#include "platform/engine/transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class SceneObject : public Entity {
public:
    SceneObject(Engine& engine, Scene* scene, std::string name);
    ~SceneObject() override;

    [[nodiscard]] Engine& engine() const { return *engine_; }
    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool destroyed() const { return destroyed_; }
    // The layer that casts filter by (ray.h), 0 to 31; 0 unless set.
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void setActive(bool active);

    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }

    // Hierarchy.
    [[nodiscard]] SceneObject* parent() const { return parent_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    // The child at `index` in order; throws MissingObjectError when there is none.
    [[nodiscard]] SceneObject& child(std::size_t index) const;
    [[nodiscard]] std::vector<SceneObject*> children() const;
    // The first direct child of that name, active or not; nullptr when none.
    [[nodiscard]] SceneObject* findChild(std::string_view name) const;
    // The first descendant of that name, depth first, active or not; nullptr when none.
    [[nodiscard]] SceneObject* findDescendant(std::string_view name) const;
    [[nodiscard]] bool isDescendantOf(const SceneObject& ancestor) const;
    SceneObject& createChild(std::string name);
    // Moves this object under `newParent` (nullptr: a root of its scene). keepWorldPose keeps
    // its world position, rotation and scale; otherwise the local values stay as they are.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    [[nodiscard]] std::size_t siblingIndex() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // The first component of kind T on this object.
    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && liveComponent(*c)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && liveComponent(*c)) out.push_back(t);
        return out;
    }
    // The nearest component of kind T on this object or above it.
    template <class T>
    [[nodiscard]] T* componentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Every component of kind T in this subtree, depth first in child order. Without
    // includeInactive, objects that are not active in the hierarchy are skipped (with their
    // subtrees).
    template <class T>
    [[nodiscard]] std::vector<T*> componentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    // The same into `out`, emptied first: a caller that asks every frame keeps one buffer.
    template <class T>
    void componentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        collect<T>(out, includeInactive);
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneManager;

    void attach(std::unique_ptr<Component> c);
    // Names `scene` as the scene of this object and of every object below it.
    void setSceneOfSubtree(Scene* scene);
    static bool liveComponent(const Component& c);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (destroyed_ || (!includeInactive && !activeInHierarchy())) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && liveComponent(*c)) out.push_back(t);
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyed_ = false;
    bool survivesLoads_ = false;
    SceneObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
