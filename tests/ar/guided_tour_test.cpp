// The guided tour: the prompt names the page to find, the found page's scenes open one after
// another in scene order, after its last scene the prompt names the next page; a tap still
// opens any scene; free exploration (and a switch to it) shows no prompt and opens nothing.
#include "ar/guided_tour.h"

#include "ar_fixture.h"
#include "shell/experience_choice.h"

namespace ar_testing {
namespace {

// Narration of 1 s: a scene opened at t closes itself at t + 0.5 + 1 + 3 s.
constexpr float clip = 1.0f;
constexpr float playsFor = ar::AnnotatedScene::narrationDelaySeconds + clip + ar::AnnotatedScene::closeAfterNarrationSeconds;

class GuidedTourWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        ui = &t->createObject("UI").addComponent<ar::UIHandler>();
        SceneObject& first = addTarget("target-1");
        a = &addScene(first, "scene-a", {-0.1f, 0, 0}, clip);
        b = &addScene(first, "scene-b", {0.1f, 0, 0}, clip);
        other = &addScene(addTarget("target-2", {0, 1, 1}), "scene-other", {0, 0, 0}, clip);
        t.step();
    }

    // The tour as the settings store holds the choice when the scene loads.
    ar::GuidedTour& load(const char* stored) {
        if (stored) t->settings().setString("setting_Guided", stored);
        tour = &t->createObject("GuidedTourCanvas").addComponent<ar::GuidedTour>();
        tour->prompt = "Find page {page}";
        t.step();
        return *tour;
    }
    [[nodiscard]] ar::AnnotatedScene* openScene() const {
        ar::AnnotatedScene* s = picker->currentScene.get();
        return s && s->isOpened ? s : nullptr;
    }

    ar::UIHandler* ui = nullptr;
    ar::GuidedTour* tour = nullptr;
    ar::AnnotatedScene* a = nullptr;
    ar::AnnotatedScene* b = nullptr;
    ar::AnnotatedScene* other = nullptr;
};

TEST_F(GuidedTourWorld, TakesAWholePageInSceneOrderThenNamesTheNextPage) {
    ar::GuidedTour& guided = load("True");
    EXPECT_EQ(guided.shownPrompt(), "Find page 1");
    EXPECT_EQ(openScene(), nullptr);

    found("target-1");
    t.step();
    EXPECT_EQ(guided.shownPrompt(), "") << "the page is found";
    t.stepSeconds(ar::GuidedTour::nextSeconds - 0.1f);
    EXPECT_EQ(openScene(), nullptr) << "not before the pause is over";
    t.stepSeconds(0.2f);
    EXPECT_EQ(openScene(), a);

    t.stepSeconds(playsFor + 0.1f);
    EXPECT_EQ(openScene(), nullptr);
    EXPECT_TRUE(a->visited);
    EXPECT_EQ(guided.shownPrompt(), "") << "the page still has a scene to play";
    t.stepSeconds(ar::GuidedTour::nextSeconds + 0.1f);
    EXPECT_EQ(openScene(), b);

    t.stepSeconds(playsFor + 0.1f);
    EXPECT_EQ(openScene(), nullptr);
    EXPECT_EQ(guided.tourPage(), 1);
    EXPECT_EQ(guided.shownPrompt(), "Find page 2");
    t.stepSeconds(3.0f);
    EXPECT_EQ(openScene(), nullptr) << "the next page is not found";

    found("target-2");
    t.stepSeconds(ar::GuidedTour::nextSeconds + 0.1f);
    EXPECT_EQ(openScene(), other);
    t.stepSeconds(playsFor + 0.1f);
    EXPECT_EQ(guided.tourPage(), -1);
    t.stepSeconds(3.0f);
    EXPECT_EQ(guided.shownPrompt(), "") << "the tour is over";
    EXPECT_EQ(openScene(), nullptr);
}

TEST_F(GuidedTourWorld, NoPromptAndNothingOpensWhileTheMenuOrTheIntroIsOpen) {
    ar::GuidedTour& guided = load("True");
    found("target-1");
    for (const bool menu : {true, false}) {
        SCOPED_TRACE(menu ? "the side menu open" : "the intro open");
        (menu ? shell::AppSettings::MenuOpened : ui->IntroOPened) = true;
        t.stepSeconds(3.0f);
        EXPECT_EQ(openScene(), nullptr);
        lost("target-1");
        t.step();
        EXPECT_EQ(guided.shownPrompt(), "");
        found("target-1");
        (menu ? shell::AppSettings::MenuOpened : ui->IntroOPened) = false;
    }
    t.stepSeconds(ar::GuidedTour::nextSeconds + 0.1f);
    EXPECT_EQ(openScene(), a);
}

TEST_F(GuidedTourWorld, ATapStillOpensAnySceneAndTheTourGoesOnAfterIt) {
    load("True");
    found("target-1");
    tap(b->object());
    EXPECT_EQ(openScene(), b) << "a scene out of the tour's order, before the pause is over";
    t.stepSeconds(playsFor + ar::GuidedTour::nextSeconds + 0.2f);
    EXPECT_EQ(openScene(), a) << "the tour's first scene not visited, once nothing is open";
}

TEST_F(GuidedTourWorld, FreeExplorationShowsNoPromptAndASwitchToItActsAtOnce) {
    const std::pair<const char*, bool> stored[] = {{nullptr, false}, {"False", false}, {" true ", true}, {"1", false}};
    for (const auto& [value, guided] : stored) {
        SCOPED_TRACE(value ? value : "absent");
        load(value);
        EXPECT_EQ(shell::ExperienceChoice::guided, guided);
        EXPECT_EQ(tour->shownPrompt(), guided ? "Find page 1" : "");
        t->destroyNow(*tour);
        t->settings().deleteKey("setting_Guided");
    }

    load("True");
    EXPECT_EQ(tour->shownPrompt(), "Find page 1");
    shell::ExperienceChoice::choose(t->settings(), false);
    t.step();
    EXPECT_EQ(tour->shownPrompt(), "") << "hidden on the frame of the switch";
    EXPECT_EQ(t->settings().getString("setting_Guided"), "False");
    found("target-1");
    t.stepSeconds(3.0f);
    EXPECT_EQ(openScene(), nullptr) << "free exploration opens nothing by itself";
}

}  // namespace
}  // namespace ar_testing
