// A model in an annotated scene is one more renderer: the tracking handler shows and hides it
// with its colliders, a tap on one of its parts opens the scene (its fitted colliders are where
// it is drawn), and a model in the border fades and takes the visited colour with the bars.
#include <gtest/gtest.h>

#include "ar_fixture.h"
#include "platform/engine/model_renderer.h"
#include "support/block_models.h"

namespace ar_testing {
namespace {

class ModelScene : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        SceneObject& target = addTarget("target-1");
        scene = &addScene(target, "scene", {0, 0, 0}, 1.0f);
        // The blocks sit beside the scene's own piece, 1 cm to a unit, so that a tap on them
        // hits nothing but the model.
        SceneObject& blocks = scene->object().createChild("Blocks");
        blocks.transform().setLocalPosition({0.1f, 0.0f, 0.0f});
        blocks.transform().setLocalScale({0.01f, 0.01f, 0.01f});
        model = &blocks.addComponent<ModelRenderer>();
        model->model = testing_support::twoBlocks();
        model->fitColliders();
        SceneObject& bar = scene->SceneBorder->createChild("Bar-3");
        border = &bar.addComponent<ModelRenderer>();
        border->model = testing_support::twoBlocks();
        border->material().color = ar::AnnotatedScene::notVisitedColor;
        t.step();
    }

    // Taps the model's node `node` at its centre.
    void tapNode(std::size_t node) {
        const Vec3 world = model->transform().transformPoint(model->model->nodes.at(node).bounds.center());
        const Vec3 screen = camera->getComponent<Camera>()->worldToScreenPoint(world);
        tapPixel({screen.x, screen.y});
    }

    [[nodiscard]] bool collidersEnabled() const {
        for (const Collider* c : model->object().getComponents<Collider>())
            if (!c->enabled()) return false;
        return true;
    }

    ar::AnnotatedScene* scene = nullptr;
    ModelRenderer* model = nullptr;
    ModelRenderer* border = nullptr;
};

TEST_F(ModelScene, TheModelIsShownAndHiddenWithItsTarget) {
    EXPECT_FALSE(model->enabled()) << "hidden until its target is found";
    EXPECT_FALSE(collidersEnabled());
    found("target-1");
    EXPECT_TRUE(model->enabled());
    EXPECT_TRUE(collidersEnabled());
    lost("target-1");
    EXPECT_FALSE(model->enabled());
    EXPECT_FALSE(border->enabled());
    EXPECT_FALSE(collidersEnabled());
}

TEST_F(ModelScene, ATapOnAPartOfTheModelOpensItsScene) {
    found("target-1");
    tapNode(2);
    EXPECT_EQ(picker->currentScene.get(), scene);
    EXPECT_TRUE(scene->isOpened);
}

TEST_F(ModelScene, AModelInTheBorderFadesAndIsColouredWithIt) {
    found("target-1");
    tapNode(1);
    ASSERT_TRUE(scene->isOpened);
    t.stepSeconds(1.6f);
    EXPECT_FLOAT_EQ(border->material().color.a, 0.0f);
    scene->closeScene();
    EXPECT_EQ(border->material().color.g, ar::AnnotatedScene::visitedColor.g);
    EXPECT_EQ(border->material().color.b, ar::AnnotatedScene::visitedColor.b);
}

}  // namespace
}  // namespace ar_testing
