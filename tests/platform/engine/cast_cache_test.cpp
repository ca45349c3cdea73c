// Casts keep what they work out of each collider from one cast to the next. These tests change
// the world between two casts in every way a collider's place or shape can change, and compare
// casts over random hierarchies (turned, scaled and sheared) with a direct test of each box.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <string>

#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// One box at z = 5 under a parent under a grandparent, all at the origin.
struct Chain {
    TestEngine t;
    SceneObject& grandparent = t->createObject("grandparent");
    SceneObject& parent = grandparent.createChild("parent");
    SceneObject& piece = parent.createChild("piece");
    BoxCollider& box = addBoxCollider(piece);
    Chain() { piece.transform().setLocalPosition({0, 0, 5}); }
};

const Ray forward{{0, 0, 0}, {0, 0, 1}};

// The distance to "piece" along `ray`, or -1 when the cast misses it.
float distanceToPiece(const Engine& e, const Ray& ray) {
    RaycastHit hit;
    if (!raycast(e, ray, hit) || hit.object().name() != "piece") return -1.0f;
    return hit.distance;
}

struct ChangeCase {
    const char* what;
    std::function<void(Chain&)> change;
    Ray ray;
    float distance;  // -1: the cast now misses
};

TEST(CastCache, ACastSeesEveryChangeMadeSinceTheLastOne) {
    const Ray aside{{3, 0, 0}, {0, 0, 1}};
    const ChangeCase cases[] = {
        {"the piece moves", [](Chain& c) { c.piece.transform().setLocalPosition({3, 0, 5}); }, aside, 4.5f},
        {"the grandparent moves", [](Chain& c) { c.grandparent.transform().setLocalPosition({3, 0, 0}); }, aside,
         4.5f},
        {"the parent turns", [](Chain& c) { c.parent.transform().setLocalEulerAngles({0, 90, 0}); },
         {{5, 0, 0}, {0, 0, 1}}, 0.0f},
        {"the grandparent grows", [](Chain& c) { c.grandparent.transform().setLocalScale(Vec3(2.0f)); }, forward,
         9.0f},
        {"the parent is scaled to nothing", [](Chain& c) { c.parent.transform().setLocalScale({1, 0, 1}); }, forward,
         -1.0f},
        {"the box grows", [](Chain& c) { c.box.setSize(Vec3(3.0f)); }, forward, 3.5f},
        {"the box moves in its object", [](Chain& c) { c.box.setCenter({0, 0, 2}); }, forward, 6.5f},
        {"the box is refitted", [](Chain& c) {
             c.box.setSize(Vec3(3.0f));
             c.box.fitToBounds();
         },
         forward, 4.5f},
        {"the piece is set by its world position", [](Chain& c) { c.piece.transform().setPosition({3, 0, 5}); },
         aside, 4.5f},
        {"the piece is set by its world matrix",
         [](Chain& c) { c.piece.transform().setWorldMatrix(glm::translate(Mat4(1.0f), Vec3(3, 0, 5))); }, aside,
         4.5f},
        {"the piece leaves its parent, keeping its local pose",
         [](Chain& c) {
             c.parent.transform().setLocalPosition({3, 0, 0});
             (void)distanceToPiece(*c.t, forward);
             c.piece.setParent(nullptr, false);
         },
         forward, 4.5f},
        {"the piece moves to a moved parent, keeping its local pose",
         [](Chain& c) {
             SceneObject& other = c.t->createObject("other");
             other.transform().setLocalPosition({3, 0, 0});
             // The piece's own change is the newest on both chains.
             c.piece.transform().setLocalPosition({0, 0, 5});
             (void)distanceToPiece(*c.t, forward);
             c.piece.setParent(&other, false);
         },
         aside, 4.5f},
        {"the collider is disabled", [](Chain& c) { c.box.setEnabled(false); }, forward, -1.0f},
        {"a nearer collider joins", [](Chain& c) {
             SceneObject& front = c.t->createObject("front");
             front.transform().setLocalPosition({0, 0, 2});
             addBoxCollider(front);
         },
         forward, -1.0f},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Chain chain;
        ASSERT_FLOAT_EQ(distanceToPiece(*chain.t, forward), 4.5f);
        c.change(chain);
        EXPECT_NEAR(distanceToPiece(*chain.t, c.ray), c.distance, 1e-4f);
    }
}

TEST(CastCache, AMeshColliderGivenAnotherMeshIsCastAgainstTheNewOne) {
    TestEngine t;
    SceneObject& plate = createFlatMesh(*t, "piece");
    plate.transform().setLocalPosition({0, -1, 0});
    const Ray down{{4, 5, 0}, {0, -1, 0}};
    ASSERT_NEAR(distanceToPiece(*t, down), 6.0f, 1e-4f);
    auto small = std::make_shared<Mesh>(*flatMesh());
    small->bounds = LocalBox{{-1, 0, -1}, {1, 0, 1}};
    require(plate.getComponent<MeshCollider>()).setMesh(small);
    EXPECT_EQ(distanceToPiece(*t, down), -1.0f);
}

// Where a cast along `ray` of `radius` first meets `collider`, tested on its own through the
// inverse of its world matrix; -1 when it never does.
float directDistance(const Collider& collider, const Ray& ray, float radius) {
    const Mat4 world = collider.transform().worldMatrix();
    if (glm::determinant(glm::mat3(world)) == 0.0f) return -1.0f;
    const Mat4 inverse = glm::inverse(world);
    const Vec3 origin = Vec3(inverse * Vec4(ray.origin, 1.0f));
    const Vec3 direction = glm::mat3(inverse) * ray.direction;
    const LocalBox box = collider.localBox();
    const Vec3 grow{radius / glm::length(Vec3(world[0])), radius / glm::length(Vec3(world[1])),
                    radius / glm::length(Vec3(world[2]))};
    float enter = 0.0f;
    float exit = unlimitedDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = box.min[axis] - grow[axis];
        const float hi = box.max[axis] + grow[axis];
        if (direction[axis] == 0.0f) {
            if (origin[axis] < lo || origin[axis] > hi) return -1.0f;
            continue;
        }
        float near = (lo - origin[axis]) / direction[axis];
        float far = (hi - origin[axis]) / direction[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        exit = std::min(exit, far);
        if (enter > exit) return -1.0f;
    }
    return enter;
}

// A box turned 45 degrees about z and grown by a sphere's radius along its own axes reaches
// radius x sqrt(2) past its world box at its corners: a cast there still meets it.
TEST(CastCache, ASphereMeetsATurnedBoxByItsGrownCornerBeyondItsWorldBox) {
    TestEngine t;
    SceneObject& piece = t->createObject("piece");
    piece.transform().setLocalPosition({0, 0, 5});
    piece.transform().setLocalEulerAngles({0, 0, 45});
    const BoxCollider& box = addBoxCollider(piece);
    const float radius = 0.3f;
    const Ray ray{{0, std::sqrt(0.5f) + 1.3f * radius, 0}, {0, 0, 1}};
    const float expected = directDistance(box, ray, radius);
    ASSERT_GT(expected, 0.0f);
    RaycastHit hit;
    ASSERT_TRUE(sphereCast(*t, ray.origin, radius, ray.direction, hit, unlimitedDistance));
    EXPECT_NEAR(hit.distance, expected, 1e-4f);
}

// Random trees of turned, unevenly scaled (so sheared below a turn) boxes, and random rays and
// spheres through them: the cast's nearest distance is the nearest of the direct tests.
TEST(CastCache, CastsOverShearedHierarchiesFindTheNearestOfTheDirectTests) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto vec = [&] { return Vec3(unit(random), unit(random), unit(random)); };
    for (int world = 0; world < 20; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        TestEngine t;
        std::vector<SceneObject*> objects;
        for (int i = 0; i < 40; ++i) {
            SceneObject& o = objects.empty() || i % 4 == 0 ? t->createObject("o")
                                                           : objects[random() % objects.size()]->createChild("o");
            o.transform().setLocalPosition(vec() * 2.0f);
            o.transform().setLocalEulerAngles(vec() * 180.0f);
            o.transform().setLocalScale(glm::abs(vec()) * 1.5f + 0.2f);
            if (i % 3 != 2) addBoxCollider(o).setSize(glm::abs(vec()) * 0.5f + 0.05f);
            objects.push_back(&o);
        }
        for (int cast = 0; cast < 60; ++cast) {
            const Ray ray{vec() * 6.0f, glm::normalize(vec())};
            const float radius = cast % 2 ? 0.0f : std::abs(unit(random)) * 0.3f;
            float expected = -1.0f;
            for (Collider* c : t->physics().colliders().members()) {
                const float d = directDistance(*c, ray, radius);
                if (d >= 0.0f && (expected < 0.0f || d < expected)) expected = d;
            }
            RaycastHit hit;
            const bool found = radius > 0.0f
                                   ? sphereCast(*t, ray.origin, radius, ray.direction, hit, unlimitedDistance)
                                   : raycast(*t, ray, hit);
            ASSERT_EQ(found, expected >= 0.0f) << "cast " << cast;
            if (found) EXPECT_NEAR(hit.distance, expected, 1e-3f * std::max(1.0f, expected)) << "cast " << cast;
            // Move one object between casts, so the next cast works on a changed world.
            objects[random() % objects.size()]->transform().setLocalPosition(vec() * 2.0f);
        }
    }
}

}  // namespace
