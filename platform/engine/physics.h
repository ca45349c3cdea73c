// Physics: colliders, the shapes that ray casts and trigger contacts work on, and the
// casts against the engine's physics world (physics_world.h says what a cast hits).
//
// A collider is a component; it takes part in physics only while it is in effect (enabled and
// its object active in the hierarchy), so enabling and disabling it switches it on and off: it
// joins the engine's physics world in onEnabled and leaves it in onDisabled.
// Shapes are in the object's local units; the object's world matrix places them.
//
// A box collider is fitted when it is added: to the local bounds of the object's text mesh if
// it has one, else to the bounds of its mesh (MeshShape), else to its model's (ModelRenderer),
// else it is a unit cube. addBoxCollider
// fits it inside the call; one added with addComponent is fitted in its onCreated (which a
// build scope defers) unless its centre or size were set first. Either way the caller may
// change centre and size afterwards.
#pragma once

#include <cstdint>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/ray.h"
#include "platform/engine/transform.h"

namespace engine {

class Engine;
class SceneObject;

class Collider : public Component {
public:
    // A trigger reports contacts with solid colliders (trigger_contacts.h) instead of blocking;
    // casts pass through it.
    bool isTrigger = false;

    // The collider's shape as a box in local units (a mesh collider: its mesh's bounds).
    [[nodiscard]] virtual LocalBox localBox() const = 0;
    // The change stamp (transform.h) of the shape's last change.
    [[nodiscard]] std::uint64_t shapeStamp() const { return shapeStamp_; }

protected:
    void shapeChanged() { shapeStamp_ = noteChange(); }

    void onEnabled() final;
    void onDisabled() final;

private:
    std::uint64_t shapeStamp_ = noteChange();
};

class BoxCollider final : public Collider {
public:
    [[nodiscard]] Vec3 center() const { return center_; }
    [[nodiscard]] Vec3 size() const { return size_; }
    void setCenter(Vec3 c) {
        center_ = c;
        fitted_ = true;
        shapeChanged();
    }
    void setSize(Vec3 s) {
        size_ = s;
        fitted_ = true;
        shapeChanged();
    }
    // Fits centre and size to the object's text mesh or mesh bounds, as on adding.
    void fitToBounds();

    [[nodiscard]] LocalBox localBox() const override {
        return {center_ - size_ * 0.5f, center_ + size_ * 0.5f};
    }

protected:
    void onCreated() override {
        if (!fitted_) fitToBounds();
    }

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
    bool fitted_ = false;
};

class MeshCollider final : public Collider {
public:
    [[nodiscard]] const MeshRef& mesh() const { return mesh_; }
    void setMesh(MeshRef m) {
        mesh_ = std::move(m);
        shapeChanged();
    }
    [[nodiscard]] LocalBox localBox() const override { return mesh_ ? mesh_->bounds : LocalBox{}; }

private:
    MeshRef mesh_;
};

// Adds a box collider to `object` and fits it at once.
BoxCollider& addBoxCollider(SceneObject& object);

// The nearest collider hit by `ray` within `maxDistance` on the layers of `layerMask`.
[[nodiscard]] bool raycast(const Engine& engine, const Ray& ray, RaycastHit& out,
                           float maxDistance = unlimitedDistance, std::uint32_t layerMask = defaultRaycastLayers);
// The nearest collider met by a sphere of `radius` moved from `origin` along `direction` (see
// PhysicsWorld::sphereCast for how closely the sphere is followed).
[[nodiscard]] bool sphereCast(const Engine& engine, Vec3 origin, float radius, Vec3 direction, RaycastHit& out,
                              float maxDistance, std::uint32_t layerMask = defaultRaycastLayers);

// The local bounds that a box collider added to `object` is fitted to: the text mesh's, else
// the mesh's, else the model's; nothing when it has none of them.
[[nodiscard]] bool localVisualBounds(const SceneObject& object, LocalBox& out);

}  // namespace engine
