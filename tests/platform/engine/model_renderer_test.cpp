// A model renderer: a Renderer whose bounds are its model's, which a box collider added beside it
// fits, and whose fitted colliders put one box on each node's mesh, so that a ray hits the
// object where the model is drawn and passes between its parts.
#include "platform/engine/model_renderer.h"

#include <gtest/gtest.h>

#include "platform/engine/physics.h"
#include "support/block_models.h"
#include "support/test_engine.h"
#include "support/vector_checks.h"

namespace {

using namespace engine;
using testing_support::expectNear;

using testing_support::twoBlocks;

TEST(ModelRenderer, IsARendererWithTheModelsBounds) {
    testing_support::TestEngine t;
    SceneObject& o = t->createObject("Blocks");
    auto& renderer = o.addComponent<ModelRenderer>();
    renderer.model = twoBlocks();
    EXPECT_EQ(o.getComponent<Renderer>(), &renderer);
    ASSERT_EQ(renderer.materials().size(), 1u) << "one tint, for fades and colours";
    EXPECT_EQ(renderer.materials()[0].color, Color::white);
    expectNear(renderer.localBounds().min, {-2.5f, -0.5f, -0.5f}, 1e-6f);
    expectNear(renderer.localBounds().max, {2.5f, 2.0f, 0.5f}, 1e-6f);
    const BoxCollider& box = addBoxCollider(o);
    expectNear(box.center(), {0.0f, 0.75f, 0.0f}, 1e-6f);
    expectNear(box.size(), {5.0f, 2.5f, 1.0f}, 1e-6f);
}

TEST(ModelRenderer, FittedCollidersHitEachPartAndNothingBetween) {
    testing_support::TestEngine t;
    SceneObject& o = t->createObject("Blocks");
    o.transform().setLocalPosition({0, 0, 10});
    o.transform().setLocalScale({0.5f, 0.5f, 0.5f});
    auto& renderer = o.addComponent<ModelRenderer>();
    renderer.model = twoBlocks();
    EXPECT_EQ(renderer.fitColliders(), 2u) << "one box for each node with a mesh";
    ASSERT_EQ(o.getComponents<BoxCollider>().size(), 2u);
    struct Case {
        Vec2 at;  // x, y of a ray along +z
        bool hits;
    };
    const Case cases[] = {
        {{-1.0f, 0.0f}, true},    // the left block's centre (scaled by the object's 0.5)
        {{1.0f, 0.5f}, true},     // the right block's centre
        {{1.0f, 0.95f}, true},    // the right block, high up in its stretch
        {{0.0f, 0.0f}, false},    // between the blocks: inside the model's bounds, outside its parts
        {{-1.0f, 0.95f}, false},  // above the left block
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        RaycastHit hit;
        const bool met = raycast(*t, Ray{{c.at.x, c.at.y, 0.0f}, {0, 0, 1}}, hit);
        EXPECT_EQ(met, c.hits);
        if (met) {
            EXPECT_EQ(&hit.collider->object(), &o);
        }
    }
}

TEST(ModelRenderer, WithoutAModelFitsNothing) {
    testing_support::TestEngine t;
    auto& renderer = t->createObject("Empty").addComponent<ModelRenderer>();
    EXPECT_EQ(renderer.fitColliders(), 0u);
    expectNear(renderer.localBounds().size(), {0.0f, 0.0f, 0.0f}, 0.0f);
}

}  // namespace
