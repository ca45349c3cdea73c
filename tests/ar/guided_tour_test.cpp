// The guided tour: the prompt names the page to find; with the view centre resting on the found
// page its scenes open one after another in scene order, by the same rest and follow-on as play
// scenes by themselves; after its last scene the prompt names the next page; nothing opens while
// the view centre is off the page or the menu or the intro is open; a tap still opens any scene;
// free exploration (and a switch to it) shows no prompt and opens nothing; in the book without
// the camera the prompt names the page while the view centre is not on it.
#include "ar/guided_tour.h"

#include "ar/auto_play.h"
#include "ar/book_mode.h"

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
        addCursor();
        aimAway();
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
    // Looks at the open scene, so that it plays, until it has closed itself.
    void playThrough(ar::AnnotatedScene& scene) {
        aimAt(scene.object());
        for (float waited = 0.0f; scene.isOpened && waited < playsFor + 1.0f; waited += frame) t.step();
        ASSERT_FALSE(scene.isOpened);
        t.step();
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

TEST_F(GuidedTourWorld, TakesAWholePageInSceneOrderWithTheViewCentreOnItThenNamesTheNextPage) {
    ar::GuidedTour& guided = load("True");
    EXPECT_EQ(guided.shownPrompt(), "Find page 1");
    EXPECT_EQ(openScene(), nullptr);

    found("target-1");
    aimAt(b->object());  // on the page, on its second scene
    t.step();
    EXPECT_EQ(guided.shownPrompt(), "") << "the page is found";
    t.stepSeconds(ar::GuidedTour::restSeconds - 0.1f);
    EXPECT_EQ(openScene(), nullptr) << "not before the rest is over";
    t.stepSeconds(0.2f);
    EXPECT_EQ(openScene(), a) << "the page's first scene, wherever on the page the centre rests";

    playThrough(*a);
    EXPECT_TRUE(a->visited);
    EXPECT_EQ(guided.shownPrompt(), "") << "the page still has a scene to play";
    t.stepSeconds(ar::GuidedTour::nextSeconds - 0.1f);
    EXPECT_EQ(openScene(), nullptr) << "not before the follow-on pause is over";
    t.stepSeconds(0.2f);
    EXPECT_EQ(openScene(), b);

    playThrough(*b);
    EXPECT_EQ(guided.tourPage(), 1);
    EXPECT_EQ(guided.shownPrompt(), "Find page 2");
    t.stepSeconds(3.0f);
    EXPECT_EQ(openScene(), nullptr) << "the next page is not found";

    found("target-2");
    aimAt(other->object());
    t.stepSeconds(ar::GuidedTour::restSeconds + 0.1f);
    EXPECT_EQ(openScene(), other);
    playThrough(*other);
    EXPECT_EQ(guided.tourPage(), -1);
    t.stepSeconds(3.0f);
    EXPECT_EQ(guided.shownPrompt(), "") << "the tour is over";
    EXPECT_EQ(openScene(), nullptr);
}

TEST_F(GuidedTourWorld, NothingOpensWhileTheViewCentreIsOffThePageOrTheMenuOrTheIntroIsOpen) {
    ar::GuidedTour& guided = load("True");
    found("target-1");
    found("target-2");
    const char* blockers[] = {"the view centre off every page", "the view centre on another page", "the side menu open",
                              "the intro open"};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(blockers[k]);
        const auto block = [&](bool on) {
            if (k == 0) on ? aimAway() : aimAt(a->object());
            if (k == 1) on ? aimAt(other->object()) : aimAt(a->object());
            if (k == 2) shell::AppSettings::MenuOpened = on;
            if (k == 3) ui->IntroOPened = on;
        };
        aimAt(a->object());
        block(true);
        t.stepSeconds(3.0f);
        EXPECT_EQ(openScene(), nullptr);
        if (k >= 2) {
            lost("target-1");
            t.step();
            EXPECT_EQ(guided.shownPrompt(), "") << "no prompt over the menu or the intro";
            found("target-1");
        }
        block(false);
        t.stepSeconds(ar::GuidedTour::restSeconds - 0.1f);
        EXPECT_EQ(openScene(), nullptr) << "the rest counts from the moment nothing blocks it";
        t.stepSeconds(0.2f);
        EXPECT_EQ(openScene(), a);
        // Back to a page with nothing visited for the next case.
        picker->stopAllRoutines();
        a->closeScene();
        a->setVisited(false);
        aimAway();
        t.step();
    }
}

TEST_F(GuidedTourWorld, ATapStillOpensAnySceneAndTheTourGoesOnAfterIt) {
    load("True");
    found("target-1");
    found("target-2");
    aimAt(other->object());
    tap(other->object());
    EXPECT_EQ(openScene(), other) << "a scene of a page that is not the tour's";
    aimAt(b->object());
    tap(b->object());
    EXPECT_EQ(openScene(), b) << "a scene out of the tour's order, before any rest is over";
    t.stepSeconds(playsFor + ar::GuidedTour::nextSeconds + 0.2f);
    EXPECT_EQ(openScene(), a) << "the tour's first scene not visited follows it";
}

TEST_F(GuidedTourWorld, WithPlayByThemselvesOnTheTourKeepsItsOrder) {
    t->settings().setString("setting_AutoPlay", "True");
    camera->addComponent<ar::AutoPlay>();
    load("True");
    found("target-1");
    aimAt(b->object());
    t.stepSeconds(ar::GuidedTour::restSeconds + 0.1f);
    EXPECT_EQ(openScene(), a) << "not b, the scene looked at";
}

TEST_F(GuidedTourWorld, InTheBookThePromptNamesThePageWhileTheViewCentreIsNotOnIt) {
    SceneObject& book = t->createObject("NavigatorCamera");
    book.addComponent<Camera>().setEnabled(false);
    book.addComponent<ar::BookMode>();
    ar::GuidedTour& guided = load("True");
    shell::AppSettings::nonAR = true;
    t.step();
    // The view centre above the table (the pages lie about the origin), looking up and away.
    camera->transform().setLocalPosition({0, 0.5f, -0.5f});
    camera->transform().setRotation(glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0)));
    t.step();
    EXPECT_EQ(guided.shownPrompt(), "Find page 1") << "every page counts as found, but the centre is off the page";
    aimAt(a->object());
    t.step();
    EXPECT_EQ(guided.shownPrompt(), "");
    t.stepSeconds(ar::GuidedTour::restSeconds + 0.1f);
    EXPECT_EQ(openScene(), a);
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
    aimAt(a->object());
    t.stepSeconds(3.0f);
    EXPECT_EQ(openScene(), nullptr) << "free exploration opens nothing by itself";
}

}  // namespace
}  // namespace ar_testing
