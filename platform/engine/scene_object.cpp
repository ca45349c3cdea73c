/*
 * Implements the object tree: activity, lookups, reparenting and component attachment. Parents own
 * their children and children point back, so upward questions follow parent_ and searches go down
 * through children_. Changes that concern the rest of the engine, such as activity, a new parent
 * or an added component, are passed on to Engine.
 */
#include "platform/engine/scene_object.h"

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace engine {

// A snapshot without destroyed roots, so it can be shorter than rootCount() and its positions need
// not match root(index).
std::vector<SceneObject*> Scene::rootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

SceneObject::SceneObject(Engine& engine, Scene* scene, std::string name)
    : engine_(&engine), scene_(scene), name_(std::move(name)), transform_(*this) {}

// Defaulted here, where Component is a complete type; the header only declares it, and destroying
// components_ needs the full definition.
SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return !destroyed_;
}

void SceneObject::setActive(bool active) {
    // A repeated value returns early, so the subtree is refreshed only on a real change.
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    engine_->refreshSubtree(*this);
}

SceneObject& SceneObject::child(std::size_t index) const {
    if (index >= children_.size()) throw MissingObjectError("SceneObject (child " + std::to_string(index) + " of '" + name_ + "')");
    return *children_[index];
}

std::vector<SceneObject*> SceneObject::children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (auto& c : children_)
        if (!c->destroyed_ && c->name_ == name) return c.get();
    return nullptr;
}

// Goes through one child's whole subtree before the next child. With children A, which holds an X,
// and then X, the one under A is found first. A destroyed child hides its subtree.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (auto& c : children_) {
        if (c->destroyed_) continue;
        if (c->name_ == name) return c.get();
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

bool SceneObject::isDescendantOf(const SceneObject& ancestor) const {
    // Starts at the parent, so an object is not its own descendant; setParent tests for itself
    // separately.
    for (const SceneObject* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

SceneObject& SceneObject::createChild(std::string name) {
    auto owned = std::make_unique<SceneObject>(*engine_, scene_, std::move(name));
    SceneObject& ref = *owned;
    ref.parent_ = this;
    children_.push_back(std::move(owned));
    return ref;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (destroyed_ || newParent == parent_ || newParent == this) return;
    if (newParent && newParent->isDescendantOf(*this)) return;  // would make a cycle
    // Taken before the move, while the old ancestors still apply. With plain offsets, local x 1
    // under a parent at 5 is world 6; under a new parent at 2, local becomes 4 if the pose is
    // kept, else stays 1.
    const Mat4 world = transform_.worldMatrix();
    engine_->reparent(*this, newParent);
    transform_.markMoved();
    if (keepWorldPose) transform_.setWorldMatrix(world);
}

std::size_t SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void SceneObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    // Told last, once the component has its object and is stored in components_, so the engine
    // sees it fully linked.
    engine_->componentAttached(ref);
}

bool SceneObject::liveComponent(const Component& c) { return c.alive() && !c.destroyed_; }

}  // namespace engine
