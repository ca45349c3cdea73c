// Large and raised scenes: the stored options give every scene its pose at load, a click moves
// the scenes there (and back) in a 0.4 s motion while a scene plays, the page picture keeps its
// size, and a tap on a piece where it is drawn opens its scene.
#include "ar/scene_scale.h"

#include "ar_fixture.h"
#include "menu/option_button.h"
#include "support/vector_checks.h"

namespace ar_testing {
namespace {

constexpr Vec3 restPosition{0.1f, 0.0f, 0.05f};

struct Options {
    bool large;
    bool raised;
};

class SceneScaleWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        addCursor();
        t->createObject("UI").addComponent<ar::UIHandler>();
        page = &addTarget("target-1");
        SceneObject& picture = page->createChild("Page");
        picture.transform().setLocalScale({0.021f, 1.0f, 0.0297f});
        scene = &addScene(*page, "scene", restPosition, 4.0f);
        scene->transform().setLocalScale(Vec3(0.5f));
        addAnnotation(*scene, "annotation", 0.1f);
    }

    ar::SceneScale& load(Options stored) {
        t->settings().setString("setting_ScaleSlider", stored.large ? "True" : "False");
        t->settings().setString("setting_HeightSlider", stored.raised ? "true" : "FALSE");
        scale = &picker->object().addComponent<ar::SceneScale>();
        t.step();
        found("target-1");
        return *scale;
    }
    menu::OptionButton& optionButton(menu::ButtonType type) {
        auto& o = t->createObject(std::string(menu::buttonTypeName(type))).addComponent<menu::OptionButton>();
        o.type = type;
        return o;
    }

    // The pose the scene must stand in for `o`, in the target's space.
    static Vec3 positionFor(Options o) {
        return restPosition * (o.large ? 1.5f : 1.0f) + Vec3(0, o.raised ? 0.05f : 0.0f, 0);
    }
    static Vec3 scaleFor(Options o) { return Vec3(0.5f) * (o.large ? 1.5f : 1.0f); }

    void expectPose(Options o) {
        testing_support::expectNear(scene->transform().localPosition(), positionFor(o), 1e-5f);
        testing_support::expectNear(scene->transform().localScale(), scaleFor(o), 1e-5f);
        // The page picture keeps its size.
        testing_support::expectNear(page->child(0).transform().localScale(), Vec3(0.021f, 1.0f, 0.0297f), 1e-7f);
    }

    SceneObject* page = nullptr;
    ar::AnnotatedScene* scene = nullptr;
    ar::SceneScale* scale = nullptr;
};

const Options allOptions[] = {{false, false}, {true, false}, {false, true}, {true, true}};

TEST_F(SceneScaleWorld, TheStoredOptionsGiveTheScenesTheirPoseAtLoad) {
    for (const Options o : allOptions) {
        SCOPED_TRACE(testing::Message() << "large " << o.large << ", raised " << o.raised);
        ar::SceneScale& s = load(o);
        EXPECT_EQ(s.large(), o.large);
        EXPECT_EQ(s.raised(), o.raised);
        expectPose(o);
        // As the content placed it, for the next load.
        t->destroyNow(s);
        scene->transform().setLocalPosition(restPosition);
        scene->transform().setLocalScale(Vec3(0.5f));
    }
}

TEST_F(SceneScaleWorld, AClickMovesTheScenesInAShortMotionWhileAScenePlays) {
    load({false, false});
    menu::OptionButton& large = optionButton(menu::ButtonType::ScaleSlider);
    menu::OptionButton& raised = optionButton(menu::ButtonType::HeightSlider);
    large.isOn = false;
    raised.isOn = false;
    large.saveState();
    raised.saveState();
    aimAt(scene->object());
    tap(scene->object());
    ASSERT_TRUE(scene->isOpened);

    // Each click, from where the last one left the scenes, and back.
    struct Step {
        menu::OptionButton* option;
        Options after;
    };
    const Step steps[] = {{&large, {true, false}}, {&raised, {true, true}}, {&large, {false, true}}, {&raised, {false, false}}};
    Options before{false, false};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "to large " << step.after.large << ", raised " << step.after.raised);
        step.option->onClick();
        EXPECT_EQ(t->settings().getString(step.option->key()), step.option->isOn ? "True" : "False");
        t.stepSeconds(ar::SceneScale::changeSeconds / 2);
        const Vec3 half = scene->transform().localPosition();
        EXPECT_GT(glm::distance(half, positionFor(before)), 1e-4f) << "on its way";
        EXPECT_GT(glm::distance(half, positionFor(step.after)), 1e-4f) << "not there yet";
        t.stepSeconds(ar::SceneScale::changeSeconds / 2 + 0.05f);
        expectPose(step.after);
        before = step.after;
    }
    EXPECT_TRUE(scene->isOpened) << "the scene played on throughout";
}

TEST_F(SceneScaleWorld, ATapOnAPieceWhereItIsDrawnOpensItsScene) {
    for (const Options o : allOptions) {
        SCOPED_TRACE(testing::Message() << "large " << o.large << ", raised " << o.raised);
        ar::SceneScale& s = load({false, false});
        s.setLarge(o.large);
        s.setRaised(o.raised);
        t.stepSeconds(ar::SceneScale::changeSeconds + 0.05f);
        // A point near the outer edge of the piece as drawn now: outside the piece at rest unless
        // the scene stands at rest.
        const SceneObject& piece = scene->object().child(1);
        const Vec3 world = piece.transform().transformPoint({0.4f, 0.4f, 0.0f});
        const Vec3 screen = camera->getComponent<Camera>()->worldToScreenPoint(world);
        tapPixel({screen.x, screen.y});
        EXPECT_TRUE(scene->isOpened);
        EXPECT_EQ(picker->selectedObj.get(), &piece);
        picker->stopAllRoutines();
        scene->closeScene();
        t->destroyNow(s);
        scene->transform().setLocalPosition(restPosition);
        scene->transform().setLocalScale(Vec3(0.5f));
    }
}

}  // namespace
}  // namespace ar_testing
