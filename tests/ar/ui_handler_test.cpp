// The interface handler: the set-up without the intro, the intro played on request and skipped,
// the instruction panel, and the audio option that reaches only the scenes' narration.
#include "ar_fixture.h"

#include "content/paragraph_assets.h"
#include "paragraph/pragraph3d.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"

namespace ar_testing {
namespace {

// A button type as the option buttons report it.
struct FakeOption final : shell::OptionButtonLink {
    std::string type;
    bool on = false;
    // The view points into `type`, so it holds only as long as this object lives and `type` is not
    // changed.
    std::string_view optionType() const override { return type; }
    bool optionIsOn() const override { return on; }
};

class Interface : public ArWorld {
protected:
    // Wires the handler by hand and takes no frame itself. Each test begins with its own t.step(),
    // so the handler starts with its fields already set.
    void SetUp() override {
        ArWorld::SetUp();
        SceneObject& root = t->createObject("UI");
        ui = &root.addComponent<ar::UIHandler>();
        SceneObject& instruction = root.createChild("InstructionPanel");
        instructionFader = &instruction.addComponent<GroupFader>();
        instructionFader->alpha = 0.0f;
        ui->InstructionPanel = &instruction;
        menu = &root.createChild("MenuCanvas");
        menu->setActive(false);
        ui->MenuCanvas = menu;
        home = &root.createChild("HomeCanvas");
        home->setActive(false);
        ui->HomeCanvas = home;
        panel = &root.createChild("IntroPanel");
        // The tests reach these two by index, child(0) while the intro plays and child(1) after
        // it, so their order matters.
        panel->createChild("Playing");
        panel->createChild("Done");
        ui->IntroPanel = panel;

        introCameraObject = &t->createObject("IntroCamera");
        introCameraObject->setTag("Untagged");
        introCamera = &introCameraObject->addComponent<Camera>();
        introCamera->orthographic = true;
        SceneObject& paragraphObject = introCameraObject->createChild("Intro");
        paragraphObject.addComponent<motion::AnimationController>();
        introAudio = &paragraphObject.addComponent<AudioSource>();
        auto& intro = paragraphObject.addComponent<paragraph::Pragraph3D>();
        const content::ParagraphAssets assets = content::registerParagraphAssets(t->fonts());
        intro.font = assets.font;
        intro.fontMaterial = assets.fontMaterial;
        intro.lines = {"One", "Two", "Three"};
        intro.HasAudio = true;
        intro.sound = makeAudioClip("intro", 3.0f);
        // One keyframe for each of the three lines, in seconds of the clip. The last one falls at
        // the end of the 3 s sound.
        intro.SoundKeyframes = {1.0f, 2.0f, 3.0f};
        ui->Intro = &intro;
        SceneObject& target = addTarget("target-1");
        scene = &addScene(target, "scene", {0, 0, 0}, 2.0f);
        ar::CustomTrackableEventHandler::TrackableCount = 1;  // the only target: none in view once registered
    }
    // The list may be unset as well as empty, and both count as no intro shown.
    [[nodiscard]] bool introShown() const { return ui->Intro->createdObjs && !ui->Intro->createdObjs->empty(); }

    ar::UIHandler* ui = nullptr;
    GroupFader* instructionFader = nullptr;
    SceneObject* menu = nullptr;
    SceneObject* home = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* introCameraObject = nullptr;
    Camera* introCamera = nullptr;
    AudioSource* introAudio = nullptr;
    ar::AnnotatedScene* scene = nullptr;
};

// The set-up left the menu and home canvases inactive, so finding them active shows that the
// handler switched them on in its first frame.
TEST_F(Interface, StartsWithoutTheIntro) {
    t.step();
    EXPECT_FALSE(ui->IntroOPened);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_EQ(introCameraObject->tag(), "Untagged");
    EXPECT_FALSE(introCamera->enabled());
    EXPECT_EQ(ar::UIHandler::instance.get(), ui);
}

TEST_F(Interface, RepeatIntroClosesThenOpensTheIntroOneSecondLater) {
    t.step();
    ui->repeatIntro();
    t.step();
    EXPECT_FALSE(menu->activeSelf()) << "closing with repeatIntro hides the side menu's layer";
    // Just over the one second between the close and the opening, so the checks below see the
    // intro in its first moments.
    t.stepSeconds(1.05f);
    EXPECT_TRUE(ui->IntroOPened);
    EXPECT_TRUE(introCamera->enabled());
    EXPECT_EQ(introCameraObject->tag(), "MainCamera");
    EXPECT_EQ(camera->tag(), "Untagged");
    // Height over width, halved: a window of 720 by 1280 gives 1280 / 720 * 0.5, about 0.889. The
    // size follows the window's shape and not its number of pixels.
    EXPECT_FLOAT_EQ(introCamera->orthographicSize,
                    static_cast<float>(t->facts().screenHeight) / static_cast<float>(t->facts().screenWidth) * 0.5f);
    EXPECT_TRUE(introShown());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(panel->child(0).activeSelf());
    EXPECT_FALSE(panel->child(1).activeSelf());
    EXPECT_TRUE(introAudio->isPlaying());
    // The intro has been open for a few frames already, so this wait carries it just past the last
    // keyframe at 3 s.
    t.stepSeconds(3.05f);
    EXPECT_FALSE(panel->child(0).activeSelf()) << "after the last keyframe the second child replaces the first";
    EXPECT_TRUE(panel->child(1).activeSelf());
}

// Pressed twice within the second of its close, the intro plays once: the later press takes
// over from the earlier one, whose opening would otherwise build the plates that the later
// close then destroys under the playing intro.
TEST_F(Interface, RepeatingTheIntroBeforeItHasOpenedPlaysItOnce) {
    t.step();
    ui->repeatIntro();
    t.stepSeconds(0.5f);
    ui->repeatIntro();
    // Ends 1.6 s after the first press. The second press, at 0.5 s, opens the intro at about 1.5
    // s, so it has only just opened here.
    t.stepSeconds(1.1f);
    ASSERT_TRUE(ui->IntroOPened);
    ASSERT_TRUE(introShown());
    EXPECT_EQ(ui->Intro->createdObjs->size(), 6u) << "one set of plates: three lines, a plate and a text each";
    t.stepSeconds(1.0f);
    ASSERT_TRUE(introShown()) << "no earlier close destroys the playing intro";
    // Each line adds its plate and then its text, so index 1 is the first line's text. The intro
    // has run for about 1.1 s by now.
    EXPECT_GT(require((*ui->Intro->createdObjs)[1].require().getComponent<TextMesh>()).color.a, 0.0f)
        << "its first line has come in";
    EXPECT_TRUE(introAudio->isPlaying());
    ui->skipIntro();
    t.stepSeconds(1.5f);
    EXPECT_FALSE(introShown());
    for (const std::string& line : t.log.lines()) EXPECT_FALSE(line.starts_with("Error in")) << line;
}

// The skip works in stages, and the checks follow them: the flag and the panel change within the
// call, the camera tags, the menu and the sound are checked one frame later, and the intro's
// camera and plates go about a second after that.
TEST_F(Interface, SkipIntroEndsTheOpeningAndShowsTheMenu) {
    t.step();
    ui->repeatIntro();
    t.stepSeconds(1.5f);
    ASSERT_TRUE(ui->IntroOPened);
    ui->skipIntro();
    EXPECT_FALSE(ui->IntroOPened);
    EXPECT_FALSE(panel->activeSelf());
    t.step();
    EXPECT_EQ(camera->tag(), "MainCamera");
    EXPECT_EQ(introCameraObject->tag(), "Untagged");
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_FALSE(introAudio->isPlaying()) << "destroying the intro silences it at once";
    EXPECT_TRUE(introCamera->enabled());
    t.stepSeconds(1.1f);
    EXPECT_FALSE(introCamera->enabled());
    EXPECT_FALSE(introShown());
    EXPECT_FLOAT_EQ(instructionFader->alpha, 1.0f) << "no target in view: the panel fades back in";
    // The intro had played for about 0.5 s when it was skipped. With the 1.1 s above, this wait
    // goes well past its last keyframe at 3 s, when an openIntro still running would have shown
    // the second child.
    t.stepSeconds(3.0f);
    EXPECT_FALSE(panel->activeSelf()) << "the ended openIntro never shows the second child";
}

TEST_F(Interface, WhileTheIntroIsOpenNoTapIsTakenAndALossBringsNoPanel) {
    t.step();
    found("target-1");
    t.stepSeconds(1.1f);
    // The panel has to be hidden before the intro opens, or the final check could not tell a loss
    // that brings no panel from one that does.
    ASSERT_FLOAT_EQ(instructionFader->alpha, 0.0f);
    ui->repeatIntro();
    t.stepSeconds(1.1f);
    ASSERT_TRUE(ui->IntroOPened);
    aimAt(scene->object());
    camera->setTag("MainCamera");  // so that the tap's ray goes where the scene is
    tap(scene->object());
    EXPECT_FALSE(scene->isOpened);
    lost("target-1");
    // As long as the fade in needs to reach full alpha in the other tests, so a panel that was
    // coming in would show.
    t.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(instructionFader->alpha, 0.0f);
}

TEST_F(Interface, TheAudioOptionMutesOnlyTheScenesNarration) {
    struct Case {
        const char* stored;  // nullptr: no stored option
        float sceneVolume;
    };
    // The expected volumes alternate between 0 and 1, so each case has to change what the one
    // before it left, and an option that was not applied cannot pass unnoticed. The case of the
    // letters does not matter, and no stored option means on.
    const Case cases[] = {{"False", 0.0f}, {nullptr, 1.0f}, {"false", 0.0f}, {"TRUE", 1.0f}, {"FALSE", 0.0f}, {"True", 1.0f}};
    t.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // Removed first, so that the case without a stored option does not read the value of the
        // case before it.
        t->settings().deleteKey("setting_Audio");
        if (c.stored) t->settings().setString("setting_Audio", c.stored);
        ui->startRoutine(ui->NoIntro());  // applies the stored option at the end of the frame
        t.step();
        EXPECT_FLOAT_EQ(scene->audioSource->volume(), c.sceneVolume);
    }
    // Stored before the intro is asked for, so the same option is in force for both sources: the
    // scene falls silent and the intro does not.
    t->settings().setString("setting_Audio", "False");
    ui->repeatIntro();
    t.stepSeconds(1.1f);
    EXPECT_FLOAT_EQ(scene->audioSource->volume(), 0.0f);
    EXPECT_FLOAT_EQ(introAudio->volume(), 1.0f) << "the intro always plays at full volume";
    EXPECT_TRUE(introAudio->isPlaying());
}

TEST_F(Interface, TheOptionMenuSwitchesTheNarrationForTheAudioOptionOnly) {
    t.step();
    // The handler has put itself into the shared link by its first frame. The first change goes
    // through that link, the later ones straight to the handler.
    ASSERT_EQ(shell::ContentLinks::optionMenu.get(), ui);
    FakeOption audio;
    audio.type = "Audio";
    audio.on = false;
    shell::ContentLinks::optionMenu.get()->OptionMenu(audio);
    EXPECT_FLOAT_EQ(scene->audioSource->volume(), 0.0f);
    FakeOption subtitle;
    subtitle.type = "subtitle";
    // On while the narration is muted: a handler that ignored the type would raise the volume to 1
    // here.
    subtitle.on = true;
    ui->OptionMenu(subtitle);
    EXPECT_FLOAT_EQ(scene->audioSource->volume(), 0.0f);
    audio.on = true;
    ui->OptionMenu(audio);
    EXPECT_FLOAT_EQ(scene->audioSource->volume(), 1.0f);
}

}  // namespace
}  // namespace ar_testing
