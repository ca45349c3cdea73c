/*
 * Flat meshes and box colliders are built in a test engine and measured against known sizes. The
 * flat mesh is checked first, and its 10 by 10 extent then serves as the shape a box is fitted to.
 * A box takes its size from the mesh or text on its object when its creation hook runs, so
 * whatever it should fit, or a size of its own, must be in place by then. The last test switches a
 * collider off and on and expects an empty log.
 */
#include <gtest/gtest.h>

#include "platform/engine/assets.h"
#include "platform/engine/mesh.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"
#include "platform/engine/text_mesh.h"
#include "support/test_engine.h"
#include "support/vector_checks.h"

using namespace engine;
using testing_support::TestEngine;

namespace {

TEST(FlatMesh, IsTenByTenInXzFacingUpAndArrivesWithAMeshCollider) {
    TestEngine t;
    SceneObject& plate = createFlatMesh(*t, "Plate");
    const MeshShape& shape = require(plate.getComponent<MeshShape>());
    // Equal to what a separate call returns, so plates share one mesh instead of holding copies.
    ASSERT_EQ(shape.mesh, flatMesh());
    testing_support::expectNear(shape.mesh->bounds.min, {-5.0f, 0.0f, -5.0f}, 1e-5f);
    testing_support::expectNear(shape.mesh->bounds.max, {5.0f, 0.0f, 5.0f}, 1e-5f);
    for (const Vec3& n : shape.mesh->normals) testing_support::expectNear(n, {0.0f, 1.0f, 0.0f}, 1e-5f);
    // Triangles wind counter-clockwise seen from +y, so their normal is +y as well.
    const auto& v = shape.mesh->vertices;
    const auto& tri = shape.mesh->triangles;
    ASSERT_EQ(tri.size() % 3, 0u);
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise. Only the sign of y is needed, so it is not normalised.
    const Vec3 n = glm::cross(v[tri[1]] - v[tri[0]], v[tri[2]] - v[tri[0]]);
    EXPECT_GT(n.y, 0.0f);

    EXPECT_NE(plate.getComponent<Renderer>(), nullptr);
    const MeshCollider& collider = require(plate.getComponent<MeshCollider>());
    testing_support::expectNear(collider.localBox().size(), {10.0f, 0.0f, 10.0f}, 1e-5f);
    testing_support::expectNear(plate.transform().localScale(), Vec3(1.0f), 1e-5f);
}

TEST(BoxCollider, IsFittedWhenAddedToTheMeshOrTheTextBounds) {
    MemoryLogSink fontLog;
    // Declared before the engine and so destroyed after it, since the text component holds a
    // pointer to one of its fonts.
    FontLibrary fonts{Log(&fontLog)};
    const Font* font = fonts.addFamily("DejaVu Sans", "DejaVu Sans").font;
    ASSERT_NE(font, nullptr);
    TestEngine t;

    SceneObject& plate = createFlatMesh(*t, "Plate");
    BoxCollider& onPlate = addBoxCollider(plate);
    testing_support::expectNear(onPlate.center(), Vec3(0.0f), 1e-5f);
    testing_support::expectNear(onPlate.size(), {10.0f, 0.0f, 10.0f}, 1e-5f);

    SceneObject& label = t->createObject("Label");
    TextMesh& text = label.addComponent<TextMesh>();
    text.font = font;
    text.text = "Hello\nworld";
    text.anchor = TextAnchor::upperLeft;
    // Added with addComponent outside a build: fitted in onCreated, at once.
    BoxCollider& onText = label.addComponent<BoxCollider>();
    const TextBounds b = text.localBounds();
    testing_support::expectNear(onText.size(), {b.width(), b.height(), 0.0f}, 1e-5f);
    // The anchor puts the text to one side of the origin, so the box needs the midpoint of the
    // bounds as its centre, not zero.
    testing_support::expectNear(onText.center(), {(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2, 0.0f}, 1e-5f);

    // Nothing to fit to: a unit cube. A size set before the build ends is kept.
    SceneObject& bare = t->createObject("Bare");
    testing_support::expectNear(addBoxCollider(bare).size(), Vec3(1.0f), 1e-5f);
    {
        // Hooks wait for the end of the scope, so setSize comes before the fitting, which must
        // leave it alone; fitting to the mesh would give 10 by 0 by 10.
        Engine::BuildScope build(*t);
        SceneObject& built = t->createObject("Built");
        built.addComponent<MeshShape>(flatMesh());
        built.addComponent<BoxCollider>().setSize({2.0f, 3.0f, 4.0f});
    }
    testing_support::expectNear(require(t->find("Built")->getComponent<BoxCollider>()).size(), {2.0f, 3.0f, 4.0f}, 1e-5f);
}

TEST(Colliders, SwitchWithTheirComponentAndLeaveNoLog) {
    TestEngine t;
    SceneObject& plate = createFlatMesh(*t, "Plate");
    BoxCollider& box = addBoxCollider(plate);
    box.setEnabled(false);
    EXPECT_FALSE(box.isActiveAndEnabled());
    box.setEnabled(true);
    EXPECT_TRUE(box.isActiveAndEnabled());

    // The counter takes no engine and may already have counted other calls, so only the difference
    // is checked.
    const auto before = releaseUnusedAssetsCalls();
    releaseUnusedAssets(*t);
    EXPECT_EQ(releaseUnusedAssetsCalls(), before + 1);
    EXPECT_TRUE(t.log.lines().empty());
}

}  // namespace
