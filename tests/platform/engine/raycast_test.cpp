/*
 * Casts rays and spheres into a fixed set of colliders and checks which object is met, how far
 * away and at which point. SetUp builds the colliders before each fixture test, spread out in x so
 * that a cast along +z meets only the boxes of its own lane. No test steps the engine, so a change
 * to a collider must show in the very next cast. The expected distances follow from boxes of side
 * 1: one centred at z = 5 begins at 4.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "support/test_engine.h"
#include "support/vector_checks.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

// Lanes along +z, one per case, 10 units apart in x; each lane holds the boxes of its case.
class RaycastScene : public testing::Test {
protected:
    TestEngine t;

    BoxCollider& box(const std::string& name, Vec3 position) {
        SceneObject& o = t->createObject(name);
        o.transform().setLocalPosition(position);
        return addBoxCollider(o);
    }

    void SetUp() override {
        box("near", {0, 0, 5});
        box("far", {0, 0, 10});

        // Turned by 45 degrees, the box points an edge at the ray and reaches sqrt(0.5), about
        // 0.707, from its centre. The hit therefore comes at 4.293, and a ray 0.75 to the side
        // misses.
        box("rotated", {10, 0, 5}).transform().setLocalEulerAngles({0, 45, 0});
        box("scaled", {20, 0, 10}).transform().setLocalScale({1, 1, 4});
        // A child box whose parent turns it to face -x and stretches it: its box runs 3 units
        // along the world z axis.
        SceneObject& parent = t->createObject("parent");
        parent.transform().setLocalPosition({30, 0, 10});
        // The turn lays the parent's x axis along world z and the child's z axis along world x.
        // The box then spans z 8.5 to 11.5 (the parent's 3) and x 29 to 31 (the child's 2), so the
        // sideways ray from x = 25 travels 4.
        parent.transform().setLocalEulerAngles({0, 90, 0});
        parent.transform().setLocalScale({3, 1, 1});
        SceneObject& child = parent.createChild("child");
        child.transform().setLocalScale({1, 1, 2});
        addBoxCollider(child);

        // From here to the ignored lane, a box that must not count stands in front of one that
        // must: a distance of 9.5 shows that the first was skipped.
        box("disabled", {40, 0, 5}).setEnabled(false);
        box("behind disabled", {40, 0, 10});
        box("inactive", {50, 0, 5}).object().setActive(false);
        box("behind inactive", {50, 0, 10});
        t->destroyNow(box("destroyed", {60, 0, 5}).object());
        box("behind destroyed", {60, 0, 10});
        box("trigger", {70, 0, 5}).isTrigger = true;
        box("behind trigger", {70, 0, 10});
        box("ignored", {80, 0, 5}).object().setLayer(ignoreRaycastLayer);
        // Layer 5 is in the default mask but not in the mask 1u, which admits layer 0 only, so
        // this box serves both cases.
        box("behind ignored", {80, 0, 10}).object().setLayer(5);
        box("limit", {90, 0, 5});

        // A mesh collider: the flat square, 10 x 10 in x-z, 0 thick.
        createFlatMesh(*t, "plate").transform().setLocalPosition({100, 0, 0});
    }
};

struct RayCase {
    const char* what;
    Vec3 origin;
    Vec3 direction;
    // A collider exactly at this distance still counts: the limit box is hit with 4.5 and missed
    // with 4.4.
    float maxDistance;
    std::uint32_t mask;
    const char* hit;  // nullptr: no hit
    float distance;
};

TEST_F(RaycastScene, HitsTheNearestColliderInEffectOnTheMaskedLayers) {
    const float all = unlimitedDistance;
    const std::uint32_t defaults = defaultRaycastLayers;
    const RayCase cases[] = {
        {"nearest of two", {0, 0, 0}, {0, 0, 1}, all, defaults, "near", 4.5f},
        {"from between the two", {0, 0, 7}, {0, 0, 1}, all, defaults, "far", 2.5f},
        {"starting inside", {0, 0.2f, 5.1f}, {0, 0, 1}, all, defaults, "near", 0.0f},
        {"pointing away", {0, 0, 0}, {0, 0, -1}, all, defaults, nullptr, 0},
        {"passing beside", {0, 0.6f, 0}, {0, 0, 1}, all, defaults, nullptr, 0},
        {"rotated: its edge comes first", {10, 0, 0}, {0, 0, 1}, all, defaults, "rotated", 5.0f - std::sqrt(0.5f)},
        {"rotated: beside its edge", {10.75f, 0, 0}, {0, 0, 1}, all, defaults, nullptr, 0},
        {"scaled", {20, 0, 0}, {0, 0, 1}, all, defaults, "scaled", 8.0f},
        {"scaled parent, turned", {30, 0, 0}, {0, 0, 1}, all, defaults, "child", 8.5f},
        {"turned parent, sideways", {25, 0, 10}, {1, 0, 0}, all, defaults, "child", 4.0f},
        {"disabled collider", {40, 0, 0}, {0, 0, 1}, all, defaults, "behind disabled", 9.5f},
        {"inactive object", {50, 0, 0}, {0, 0, 1}, all, defaults, "behind inactive", 9.5f},
        {"destroyed object", {60, 0, 0}, {0, 0, 1}, all, defaults, "behind destroyed", 9.5f},
        {"trigger", {70, 0, 0}, {0, 0, 1}, all, defaults, "behind trigger", 9.5f},
        {"ignore-raycast layer", {80, 0, 0}, {0, 0, 1}, all, defaults, "behind ignored", 9.5f},
        {"mask of layer 2 only", {80, 0, 0}, {0, 0, 1}, all, 1u << ignoreRaycastLayer, "ignored", 4.5f},
        {"mask without layer 5", {80, 0, 0}, {0, 0, 1}, all, 1u, nullptr, 0},
        {"short of the box", {90, 0, 0}, {0, 0, 1}, 4.4f, defaults, nullptr, 0},
        {"just reaching the box", {90, 0, 0}, {0, 0, 1}, 4.5f, defaults, "limit", 4.5f},
        {"direction not of length 1", {90, 0, 0}, {0, 0, 3}, all, defaults, "limit", 4.5f},
        {"mesh collider from above", {100, 5, 2}, {0, -1, 0}, all, defaults, "plate", 5.0f},
        {"mesh collider, slanting", {100, 3, -4}, {0, -0.6f, 0.8f}, all, defaults, "plate", 5.0f},
        {"beside the mesh", {106, 5, 0}, {0, -1, 0}, all, defaults, nullptr, 0},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // Normalizing keeps distances in world units whatever length the case gives: {0, 0, 3}
        // still yields 4.5. The slanting ray drops 0.6 per unit from y = 3 and so meets the plate
        // after 5.
        const bool found = raycast(*t, {c.origin, glm::normalize(c.direction)}, hit, c.maxDistance, c.mask);
        // A mismatch has to end the test here, since hit.object() throws when no collider was met.
        ASSERT_EQ(found, c.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object().name(), c.hit);
        EXPECT_EQ(&hit.transform(), &hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        testing_support::expectNear(hit.point, c.origin + glm::normalize(c.direction) * c.distance, 1e-4f);
    }
}

TEST_F(RaycastScene, CollidersCountAgainWhenTheyComeBackIntoEffect) {
    const Ray lane{{40, 0, 0}, {0, 0, 1}};
    BoxCollider& disabled = require(t->find("behind disabled")->getComponent<BoxCollider>());
    disabled.setEnabled(false);
    RaycastHit hit;
    EXPECT_FALSE(raycast(*t, lane, hit));

    // Despite the variable's name, the object looked for is active; SetUp switched off only its
    // collider.
    SceneObject* inactive = nullptr;
    for (SceneObject* root : t->allRoots())
        if (root->name() == "disabled") inactive = root;
    require(inactive).getComponent<BoxCollider>()->setEnabled(true);
    ASSERT_TRUE(raycast(*t, lane, hit));
    EXPECT_EQ(hit.object().name(), "disabled");

    // A whole subtree going inactive takes its colliders out of the world.
    SceneObject& parent = require(t->find("parent"));
    // Only the child carries a collider, so the count falls by one although it is the parent that
    // is deactivated.
    const std::size_t before = t->physics().colliders().size();
    parent.setActive(false);
    EXPECT_EQ(t->physics().colliders().size(), before - 1);
    EXPECT_FALSE(raycast(*t, {{30, 0, 0}, {0, 0, 1}}, hit));
    parent.setActive(true);
    EXPECT_TRUE(raycast(*t, {{30, 0, 0}, {0, 0, 1}}, hit));
}

// A scale of 0 on one axis takes the box out of the cast even though the ray runs through its
// centre. The plate differs: its mesh is flat but its scale is not 0, and it is hit.
TEST_F(RaycastScene, AnObjectScaledToNothingIsNeverHit) {
    require(t->find("near")).transform().setLocalScale({1, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(raycast(*t, {{0, 0, 0}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.object().name(), "far");
}

// The ray runs 0.2 beside the box, whose side is at x = 0.5, so a radius of 0.1 misses and one of
// 0.3 meets it.
TEST_F(RaycastScene, ASphereMeetsABoxThatAThinRayJustMisses) {
    const Vec3 origin{0.7f, 0, 0};
    const Vec3 forward{0, 0, 1};
    RaycastHit hit;
    EXPECT_FALSE(raycast(*t, {origin, forward}, hit));
    EXPECT_FALSE(sphereCast(*t, origin, 0.1f, forward, hit, unlimitedDistance));

    // Near the box's edge the grown box counts the touch a little early: at 4.5 - 0.3 rather
    // than at 4.5 - sqrt(0.3^2 - 0.2^2).
    ASSERT_TRUE(sphereCast(*t, origin, 0.3f, forward, hit, unlimitedDistance));
    EXPECT_EQ(hit.object().name(), "near");
    EXPECT_NEAR(hit.distance, 4.2f, 1e-4f);
    // The exact touch would be at about 4.276; the reported distance may come before it but not
    // after.
    EXPECT_LE(hit.distance, 4.5f - std::sqrt(0.3f * 0.3f - 0.2f * 0.2f));
    // The box's point nearest to the sphere's centre where it touches.
    testing_support::expectNear(hit.point, {0.5f, 0, 4.5f}, 1e-4f);

    // The touch at 4.2 lies beyond the limit of 4.
    EXPECT_FALSE(sphereCast(*t, origin, 0.3f, forward, hit, 4.0f));
    // A sphere that starts overlapping a box meets it at once.
    ASSERT_TRUE(sphereCast(*t, {0, 0.7f, 5}, 0.3f, forward, hit, 1.0f));
    EXPECT_EQ(hit.object().name(), "near");
    EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    // The radius is in world units on a scaled box too: "scaled" is 4 deep, 1 wide.
    ASSERT_TRUE(sphereCast(*t, {20.7f, 0, 0}, 0.3f, forward, hit, unlimitedDistance));
    // The front is at z = 8, so the touch comes at 8 - 0.3. Adding the radius before the scale of
    // 4 would stretch it to 1.2 and give 6.8.
    EXPECT_EQ(hit.object().name(), "scaled");
    EXPECT_NEAR(hit.distance, 7.7f, 1e-4f);
}

TEST(Raycast, AnEmptyWorldHasNothingToHit) {
    TestEngine t;
    RaycastHit hit;
    EXPECT_FALSE(raycast(*t, {{0, 0, 0}, {0, 0, 1}}, hit));
    // A miss leaves this fresh hit without a collider, and asking it for its object throws.
    EXPECT_EQ(hit.collider, nullptr);
    EXPECT_THROW((void)hit.object(), MissingObjectError);
}

}  // namespace
