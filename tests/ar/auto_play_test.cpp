// Play scenes by themselves: a rest of the view centre opens the scene under it, a scene that
// closes itself hands on to the next unvisited scene of its page, nothing opens while the menu
// or the intro is open or the page is not found, and the option reads its stored key at load and
// acts at once when it is clicked while a scene plays.
#include "ar/auto_play.h"

#include "ar_fixture.h"
#include "menu/option_button.h"

namespace ar_testing {
namespace {

// Narration of 1 s: a scene opened at t closes itself at t + 0.5 + 1 + 3 s.
constexpr float clip = 1.0f;
constexpr float playsFor = ar::AnnotatedScene::narrationDelaySeconds + clip + ar::AnnotatedScene::closeAfterNarrationSeconds;

class AutoPlayWorld : public ArWorld {
protected:
    void SetUp() override {
        ArWorld::SetUp();
        addCursor();
        ui = &t->createObject("UI").addComponent<ar::UIHandler>();
        SceneObject& page = addTarget("target-1");
        a = &addScene(page, "scene-a", {-0.1f, 0, 0}, clip);
        b = &addScene(page, "scene-b", {0.1f, 0, 0}, clip);
        c = &addScene(page, "scene-c", {0, 0, 0.1f}, clip);
        other = &addScene(addTarget("target-2", {0, 1, 1}), "scene-other", {0, 0, 0}, clip);
        t.step();
        found("target-1");
        found("target-2");
    }

    // The option as the settings store holds it when the scene loads.
    ar::AutoPlay& load(const char* stored) {
        if (stored) t->settings().setString("setting_AutoPlay", stored);
        autoPlay = &camera->addComponent<ar::AutoPlay>();
        return *autoPlay;
    }
    menu::OptionButton& optionButton() {
        auto& o = t->createObject("Option-AutoPlay").addComponent<menu::OptionButton>();
        o.type = menu::ButtonType::AutoPlay;
        o.readState();
        return o;
    }
    [[nodiscard]] ar::AnnotatedScene* openScene() const {
        ar::AnnotatedScene* s = picker->currentScene.get();
        return s && s->isOpened ? s : nullptr;
    }

    ar::UIHandler* ui = nullptr;
    ar::AutoPlay* autoPlay = nullptr;
    ar::AnnotatedScene* a = nullptr;
    ar::AnnotatedScene* b = nullptr;
    ar::AnnotatedScene* c = nullptr;
    ar::AnnotatedScene* other = nullptr;
};

TEST_F(AutoPlayWorld, TheStoredOptionDecidesAtLoadWhetherARestOpensTheScene) {
    const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"False", false}, {" TRUE ", true}, {"yes", false}};
    for (const auto& [stored, opens] : cases) {
        SCOPED_TRACE(stored ? stored : "absent");
        ar::AutoPlay& play = load(stored);
        EXPECT_EQ(play.on(), opens);
        aimAt(b->object());
        t.stepSeconds(ar::AutoPlay::restSeconds - 0.1f);
        EXPECT_EQ(openScene(), nullptr) << "not before the rest is over";
        t.stepSeconds(0.2f);
        EXPECT_EQ(openScene(), opens ? b : nullptr);
        EXPECT_EQ(ar::cursor::pickedObject.get(), b);
        // Back to a quiet world for the next case.
        if (ar::AnnotatedScene* s = openScene()) {
            picker->stopAllRoutines();
            s->closeScene();
        }
        t->destroyNow(play);
        aimAway();
        t.step();
        t->settings().deleteKey("setting_AutoPlay");
    }
}

TEST_F(AutoPlayWorld, NothingOpensWhileTheMenuOrTheIntroIsOpenOrThePageIsNotFound) {
    load("True");
    const char* blockers[] = {"the side menu open", "the intro open", "the page lost"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(blockers[k]);
        const auto block = [&](bool on) {
            if (k == 0) shell::AppSettings::MenuOpened = on;
            if (k == 1) ui->IntroOPened = on;
            if (k == 2) on ? lost("target-1", TrackingStatus::limited) : found("target-1");
        };
        block(true);
        aimAt(a->object());
        t.stepSeconds(3.0f);
        EXPECT_EQ(openScene(), nullptr);
        block(false);
        t.stepSeconds(ar::AutoPlay::restSeconds - 0.1f);
        EXPECT_EQ(openScene(), nullptr) << "the rest counts from the moment nothing blocks it";
        t.stepSeconds(0.2f);
        EXPECT_EQ(openScene(), a);
        picker->stopAllRoutines();
        a->closeScene();
        aimAway();
        t.step();
    }
}

TEST_F(AutoPlayWorld, AClosedSceneHandsOnToTheNextUnvisitedSceneOfItsPage) {
    load("True");
    b->setVisited(true);
    aimAt(a->object());
    t.stepSeconds(ar::AutoPlay::restSeconds + 0.05f);
    ASSERT_EQ(openScene(), a);
    t.stepSeconds(playsFor);
    ASSERT_EQ(openScene(), nullptr) << "a closed itself";
    EXPECT_TRUE(a->visited);
    t.stepSeconds(ar::AutoPlay::nextSeconds - 0.1f);
    EXPECT_EQ(openScene(), nullptr) << "not before a second has passed";
    t.stepSeconds(0.15f);
    EXPECT_EQ(openScene(), c) << "b is visited: c, the next unvisited one of the page, not the other page's";
    EXPECT_TRUE(c->pauseFlag) << "held: the view centre rests on a, not on c";

    // c closes itself too, looked at; a and b are visited: nothing more opens, and the rest on
    // c that saw it play is spent.
    aimAt(c->object());
    t.stepSeconds(playsFor + 0.1f);
    ASSERT_EQ(openScene(), nullptr);
    t.stepSeconds(5.0f);
    EXPECT_EQ(openScene(), nullptr);
    // Looking away and back is a new rest.
    aimAway();
    t.step();
    aimAt(c->object());
    t.stepSeconds(ar::AutoPlay::restSeconds + 0.05f);
    EXPECT_EQ(openScene(), c);
}

TEST_F(AutoPlayWorld, TheNextSceneWaitsForTheViewCentreOnItsPage) {
    load("True");
    aimAt(a->object());
    t.stepSeconds(ar::AutoPlay::restSeconds + 0.05f);
    ASSERT_EQ(openScene(), a);
    t.stepSeconds(playsFor + 0.05f);
    ASSERT_EQ(openScene(), nullptr) << "a closed itself";
    aimAt(other->object());  // the other page, while the next scene waits
    t.stepSeconds(ar::AutoPlay::nextSeconds + 0.1f);
    EXPECT_EQ(openScene(), nullptr) << "the centre is not on a's page";
    EXPECT_FALSE(b->isOpened);
}

TEST_F(AutoPlayWorld, ATapStillOpensAnySceneAtOnce) {
    load("True");
    aimAt(a->object());
    t.stepSeconds(0.5f);
    tap(b->object());
    EXPECT_EQ(openScene(), b);
    t.stepSeconds(ar::AutoPlay::restSeconds + 0.1f);
    EXPECT_EQ(openScene(), b) << "a rest while a scene is open opens nothing";
}

TEST_F(AutoPlayWorld, TheOptionClickedWhileAScenePlaysActsAtOnce) {
    ar::AutoPlay& play = load("False");
    ASSERT_FALSE(play.on());
    menu::OptionButton& option = optionButton();
    ASSERT_FALSE(option.isOn);
    aimAt(a->object());
    tap(a->object());
    ASSERT_EQ(openScene(), a);
    option.onClick();
    EXPECT_TRUE(autoPlay->on());
    EXPECT_EQ(t->settings().getString("setting_AutoPlay"), "True");
    t.stepSeconds(playsFor + ar::AutoPlay::nextSeconds + 0.1f);
    EXPECT_EQ(openScene(), b) << "switched on while a played, a hands on to b";
    aimAt(b->object());

    t.stepSeconds(playsFor + 0.3f);
    ASSERT_EQ(openScene(), nullptr) << "b closed itself; c would follow a second later";
    option.onClick();
    EXPECT_FALSE(autoPlay->on());
    EXPECT_EQ(t->settings().getString("setting_AutoPlay"), "False");
    t.stepSeconds(ar::AutoPlay::nextSeconds + 0.1f);
    EXPECT_EQ(openScene(), nullptr) << "switched off, b hands on to nothing";
    aimAway();
    t.step();
    aimAt(c->object());
    t.stepSeconds(3.0f);
    EXPECT_EQ(openScene(), nullptr) << "and a rest opens nothing";
}

}  // namespace
}  // namespace ar_testing
