/*
 * Keeps the physics world's set of colliders in step with which of them are in effect, forwards
 * the free cast functions to that world, and fits box colliders to what their object shows.
 */
#include "platform/engine/physics.h"

#include "platform/engine/engine.h"
#include "platform/engine/model_renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/text_mesh.h"

namespace engine {

void Collider::onEnabled() {
    engine().physics().colliders().join(*this);
    noteChange();
}
void Collider::onDisabled() {
    engine().physics().colliders().leave(*this);
    noteChange();
    // Contacts are ended after the collider has left the world, so this call already works on a
    // world without it.
    engine().physics().triggerContacts().end(engine(), *this);
}

bool raycast(const Engine& engine, const Ray& ray, RaycastHit& out, float maxDistance, std::uint32_t layerMask) {
    return engine.physics().raycast(ray, out, maxDistance, layerMask);
}

bool sphereCast(const Engine& engine, Vec3 origin, float radius, Vec3 direction, RaycastHit& out, float maxDistance,
                std::uint32_t layerMask) {
    return engine.physics().sphereCast(origin, radius, direction, out, maxDistance, layerMask);
}

bool localVisualBounds(const SceneObject& object, LocalBox& out) {
    if (const auto* text = object.getComponent<TextMesh>()) {
        out = text->localBox();
        return true;
    }
    // A shape whose mesh is null does not end the search; the object's model is tried next.
    if (const auto* shape = object.getComponent<MeshShape>(); shape && shape->mesh) {
        out = shape->mesh->bounds;
        return true;
    }
    if (const auto* model = object.getComponent<ModelRenderer>(); model && model->model) {
        out = model->localBounds();
        return true;
    }
    return false;
}

void BoxCollider::fitToBounds() {
    // Set so that an onCreated deferred by a build scope does not fit again over a centre or size
    // changed since.
    fitted_ = true;
    shapeChanged();
    if (!attached()) return;
    LocalBox box;
    if (!localVisualBounds(object(), box)) {
        center_ = Vec3(0.0f);
        size_ = Vec3(1.0f);
        return;
    }
    center_ = box.center();
    size_ = box.size();
}

BoxCollider& addBoxCollider(SceneObject& object) {
    BoxCollider& box = object.addComponent<BoxCollider>();
    box.fitToBounds();
    return box;
}

}  // namespace engine
