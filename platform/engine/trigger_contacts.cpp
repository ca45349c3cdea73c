#include "platform/engine/trigger_contacts.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/scene_object.h"

namespace engine {
namespace {

// Whether a hook may run on `c` now. While an object is being deactivated or destroyed, its
// components go out of effect one by one; those not yet reached must not hear of contacts.
bool hookable(const Component& c) {
    return c.isActiveAndEnabled() && !c.object().destroyed() && c.object().activeInHierarchy();
}

}  // namespace

TriggerContacts::TriggerContacts() {
    contacts_.reserve(reservedContacts);
    boxes_.reserve(reservedColliders);
}

TriggerContacts::WorldBox TriggerContacts::worldBoxOf(const Collider& collider) {
    const LocalBox box = collider.localBox();
    const Mat4 world = collider.object().transform().worldMatrix();
    const Vec3 half = box.size() * 0.5f;
    WorldBox out;
    out.centre = Vec3(world * Vec4(box.center(), 1.0f));
    for (int k = 0; k < 3; ++k) out.halfEdges[k] = Vec3(world[k]) * half[k];
    return out;
}

// Separating axes of two parallelepipeds: the face normals of each and the cross products of
// their edges. Any axis on which the projections are apart proves the boxes apart, so an axis
// that rounding has made short is still a sound test; only axes of length 0 are skipped.
bool TriggerContacts::overlap(const WorldBox& a, const WorldBox& b) {
    const Vec3 between = b.centre - a.centre;
    const auto apartAlong = [&](Vec3 axis) {
        if (!(glm::dot(axis, axis) > 0.0f)) return false;
        float reach = 0.0f;
        for (int k = 0; k < 3; ++k)
            reach += std::abs(glm::dot(a.halfEdges[k], axis)) + std::abs(glm::dot(b.halfEdges[k], axis));
        return std::abs(glm::dot(between, axis)) > reach;
    };
    for (const WorldBox* box : {&a, &b})
        for (int k = 0; k < 3; ++k)
            if (apartAlong(glm::cross(box->halfEdges[(k + 1) % 3], box->halfEdges[(k + 2) % 3]))) return false;
    for (const Vec3& edgeA : a.halfEdges)
        for (const Vec3& edgeB : b.halfEdges)
            if (apartAlong(glm::cross(edgeA, edgeB))) return false;
    return true;
}

void TriggerContacts::step(Engine& engine, std::span<Collider* const> colliders) {
    const bool anyTrigger = std::any_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->isTrigger; });
    if (!anyTrigger && contacts_.empty()) return;
    for (Contact& contact : contacts_) contact.overlapping = false;
    if (anyTrigger) {
        boxes_.clear();
        for (const Collider* c : colliders) boxes_.push_back(worldBoxOf(*c));
        for (std::size_t t = 0; t < colliders.size(); ++t) {
            if (!colliders[t]->isTrigger) continue;
            for (std::size_t s = 0; s < colliders.size(); ++s) {
                if (colliders[s]->isTrigger || &colliders[s]->object() == &colliders[t]->object()) continue;
                if (overlap(boxes_[t], boxes_[s])) markOverlap(*colliders[t], *colliders[s]);
            }
        }
    }
    deliverChanges(engine);
}

void TriggerContacts::markOverlap(Collider& trigger, Collider& solid) {
    for (Contact& contact : contacts_)
        if (contact.trigger == &trigger && contact.solid == &solid) {
            contact.overlapping = true;
            return;
        }
    contacts_.push_back(Contact{&trigger, &solid});
}

// One change at a time, each recorded before its hooks run: the hooks may end contacts (end())
// or change colliders, so the list is searched afresh after every delivery.
void TriggerContacts::deliverChanges(Engine& engine) {
    for (;;) {
        const auto pending = std::find_if(contacts_.begin(), contacts_.end(), [](const Contact& c) {
            return !c.overlapping || !c.triggerSideTold || !c.solidSideTold;
        });
        if (pending == contacts_.end()) return;
        const Contact contact = *pending;
        if (!contact.overlapping) {
            contacts_.erase(pending);
            if (contact.triggerSideTold) tell(engine, *contact.trigger, *contact.solid, false);
            if (contact.solidSideTold) tell(engine, *contact.solid, *contact.trigger, false);
        } else if (!contact.triggerSideTold) {
            pending->triggerSideTold = true;
            tell(engine, *contact.trigger, *contact.solid, true);
        } else {
            pending->solidSideTold = true;
            tell(engine, *contact.solid, *contact.trigger, true);
        }
    }
}

void TriggerContacts::end(Engine& engine, const Collider& collider) {
    for (;;) {
        const auto involved = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
            return c.trigger == &collider || c.solid == &collider;
        });
        if (involved == contacts_.end()) return;
        const Contact contact = *involved;
        contacts_.erase(involved);
        if (contact.triggerSideTold) tell(engine, *contact.trigger, *contact.solid, false);
        if (contact.solidSideTold) tell(engine, *contact.solid, *contact.trigger, false);
    }
}

bool TriggerContacts::touching(const Collider& trigger, const Collider& solid) const {
    return std::any_of(contacts_.begin(), contacts_.end(),
                       [&](const Contact& c) { return c.trigger == &trigger && c.solid == &solid; });
}

// Walks a snapshot of the object's components: one added by a hook waits for the next contact,
// one destroyed by a hook is skipped. The snapshot allocates, but only when a contact changes.
void TriggerContacts::tell(Engine& engine, Collider& side, Collider& other, bool entered) {
    std::vector<Ref<Component>> components;
    components.reserve(side.object().components().size());
    for (const auto& c : side.object().components()) components.emplace_back(c.get());
    for (const Ref<Component>& ref : components) {
        Component* c = ref.get();
        if (!c || !hookable(*c)) continue;
        if (entered)
            engine.guardedHook(*c, "onTriggerEntered", [&] { ComponentHooks::triggerEntered(*c, other); });
        else
            engine.guardedHook(*c, "onTriggerLeft", [&] { ComponentHooks::triggerLeft(*c, other); });
    }
}

}  // namespace engine
