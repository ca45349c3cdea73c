/*
 * Runs the app shell on the sample content, frame by frame, from its start through choosing a
 * language, loading its scene, resetting, and returning to the master scene. startApp() loads
 * "main", which creates AppSettings; the first step after that runs the startup check, which
 * either brings up the language page or starts loading the stored language behind the loading
 * page. The tests follow this through the pages' faders, the log and the active scene. AppSettings
 * and the content links hold static state that outlives an engine, so the fixture resets it; tests
 * that start the app twice must decide whether to reset it in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "content/content.h"
#include "platform/android.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine/button.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"
#include "shell/content_links.h"
#include "support/test_engine.h"
#include "support/sample_folders.h"

using namespace engine;
using shell::AppSettings;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

constexpr float frame = 1.0f / 60.0f;
constexpr int fadeFrames = 39;  // 0.65 s at 60 frames per second

// A language scene's content as the shell reaches it, recording what was done to it.
struct ContentRecord {
    // One list shared by the scenes and the interface handler, so the order of calls across
    // objects can be checked.
    std::vector<std::string> calls;
};

// Stands in for a language scene and notes, under its own name, what the shell asks of it.
class FakeScene final : public Component, public shell::PickedSceneLink {
public:
    explicit FakeScene(ContentRecord& r, std::string name) : record_(r), name_(std::move(name)) {}
    Component& sceneComponent() override { return *this; }
    void stopAudio() override { record_.calls.push_back(name_ + " audio stopped"); }
    void closeScene() override { record_.calls.push_back(name_ + " closed"); }

private:
    // Held by reference, so the record must outlive the component. The fixture declares its record
    // before the engine, which is therefore destroyed first.
    ContentRecord& record_;
    std::string name_;
};

class FakePicker final : public Component, public shell::ScenePickerLink {
public:
    std::vector<FakeScene*> scenes;
    FakeScene* current = nullptr;
    // A vector of FakeScene pointers does not convert to a vector of link pointers, so a new one
    // is built and each pointer is converted on the way.
    std::vector<shell::PickedSceneLink*> linkedScenes() override { return {scenes.begin(), scenes.end()}; }
    shell::PickedSceneLink* linkedCurrentScene() override { return current; }

protected:
    // Registers itself on creation, so the shell finds the picker through the link as soon as the
    // scene has been built.
    void onCreated() override { shell::ContentLinks::scenePicker.set(*this); }
};

class FakeHandler final : public Component, public shell::InterfaceHandlerLink {
public:
    explicit FakeHandler(ContentRecord& r) : record_(r) {}
    // Looked up by name at each call, so the canvas may be created after this component, as the
    // reset test does.
    SceneObject* homeCanvas() override { return object().findChild("HomeCanvas"); }
    void showInstruction(bool state) override { record_.calls.push_back(std::string("instruction ") + (state ? "on" : "off")); }

protected:
    void onCreated() override { shell::ContentLinks::interfaceHandler.set(*this); }

private:
    ContentRecord& record_;
};

class FakeSideMenu final : public Component, public shell::SideMenuLink {
protected:
    void onCreated() override { shell::ContentLinks::sideMenu.set(*this); }
};

// Never ends by itself, so finished() turning true proves that something stopped it.
Routine forever() {
    for (;;) co_await nextFrame();
}

// Gives each test a fresh shell on an engine whose settings are written to disk, so that they can
// survive t.restart().
class AppSettingsFlow : public ::testing::Test {
protected:
    AppSettingsFlow() {
        // The startup check runs once per process. Without this reset, a check already run by an
        // earlier test would keep it from running here.
        AppSettings::resetProcessState();
        shell::ContentLinks::clearAll();
    }
    ~AppSettingsFlow() override { AppSettings::resetProcessState(); }

    // Registers the sample content, installs the camera answer and loads "main"; returns once
    // the master scene is built (its AppSettings created, its first frame not yet run).
    void startApp(bool cameraGranted, content::ContentOptions options = testing_support::sampleContentOptions()) {
        SimulatedPermissionOptions permissions;
        if (cameraGranted) permissions.grantedAtStart.insert(cameraPermissionName);
        permissions.framesUntilAnswer = -1;
        installSimulatedAndroid(*t, permissions);
        // The scenes must be registered before "main" is asked for.
        content::registerSampleContent(*t, options);
        t->scenes().loadSceneAsync("main");
        t.step(SceneManager::loadFrames);
        ASSERT_TRUE(AppSettings::instance);
    }
    // Looks at the log before stepping, so a line logged earlier counts and no frame is run.
    // Otherwise it steps up to maxFrames and fails if the line never comes.
    void stepUntilLogged(const std::string& line, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !t.log.contains(line); ++i) t.step();
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(t.log.contains(line)) << line;
    }
    // This and the accessors below look their object up afresh at each call, so they stay valid
    // after t.restart() builds a new shell.
    AppSettings& settings() { return AppSettings::instance.require(); }
    SceneObject& langPage() { return require(settings().languagePage()); }
    GroupFader& langFader() { return require(langPage().getComponent<GroupFader>()); }
    SceneObject& loadingPage() { return settings().LoadingPage.require(); }
    GroupFader& loadingFader() { return require(loadingPage().getComponent<GroupFader>()); }
    RightToLeftLabel& waitLabel() { return *loadingPage().componentsInChildren<RightToLeftLabel>(true).front(); }
    // Counts whole, equal lines, which tells "logged once" from "logged again".
    long count(const std::string& line) const { return std::count(t.log.lines().begin(), t.log.lines().end(), line); }

    ContentRecord record;
    ScriptedInputSource keys;
    InputModule input{keys};
    // Declared last so that it is destroyed first, while the record and the input source that its
    // components refer to still exist.
    TestEngine t{persistent()};

private:
    static TestEngineOptions persistent() {
        TestEngineOptions options;
        options.persistentSettings = true;
        return options;
    }
};

// All of this must hold as soon as the master scene is built, before its first frame. The frame
// rate of 30 gives a paced frame of 1/30 s, and the log holds exactly the two lines about it.
TEST_F(AppSettingsFlow, CreationFixesTheFrameRateAndPreparesTheShell) {
    startApp(true);
    EXPECT_EQ(t->targetFrameRate(), 30);
    EXPECT_EQ(t->vSyncCount(), 0);
    EXPECT_DOUBLE_EQ(t->pacedFrameSeconds(), 1.0 / 30.0);
    EXPECT_EQ(t.log.lines(), (std::vector<std::string>{"targetFrameRate: 30", "vSyncCount: 0"}));
    EXPECT_FALSE(loadingPage().activeSelf());
    ASSERT_TRUE(AppSettings::ARCamera);
    EXPECT_EQ(AppSettings::ARCamera->name(), "ARCamera");
    EXPECT_EQ(AppSettings::ActiveCamera.get(), AppSettings::ARCamera.get());
    // Being in the kept scene is what lets the shell and its pages survive the loading of a
    // language scene.
    EXPECT_EQ(settings().object().scene(), &t->scenes().keptScene());
    ASSERT_NE(TrackingPackage::of(*t), nullptr);
    EXPECT_FALSE(require(AppSettings::ARCamera->getComponent<TrackingInitErrorDisplay>()).enabled());
    EXPECT_EQ(langPage().name(), "Canvas-language");

    // A later call applies the new rate and logs both lines again.
    settings().optimizationSettings(60);
    EXPECT_EQ(t->targetFrameRate(), 60);
    EXPECT_TRUE(t.log.contains("targetFrameRate: 60"));
    EXPECT_EQ(t.log.lines().back(), "vSyncCount: 0");
}

TEST_F(AppSettingsFlow, TheAppStartsInTheModeItWasLeftIn) {
    const std::pair<const char*, bool> cases[] = {{nullptr, false}, {"False", false}, {"True", true}};
    for (const auto& [stored, book] : cases) {
        SCOPED_TRACE(stored ? stored : "absent");
        AppSettings::resetProcessState();
        // Starts from the opposite of the expected value, so a leftover cannot pass for the stored
        // setting. An absent setting gives false.
        AppSettings::nonAR = !book;
        if (stored) t->settings().setString("setting_nonAR", stored);
        // The component is created directly, without startApp(), and the mode is read on creation,
        // so no frame is needed.
        t->createObject("Settings").addComponent<AppSettings>();
        EXPECT_EQ(AppSettings::nonAR, book);
        t->settings().deleteKey("setting_nonAR");
    }
}

TEST_F(AppSettingsFlow, BeforeTheFirstFrameTheDragThresholdFollowsTheScreenDensity) {
    // Must be set before the first frame runs, since the threshold is taken from the density then.
    t->facts().screenDpi = 420.0f;
    startApp(true);
    t.step();
    EXPECT_EQ(require(UiEventSystem::current(*t)).pixelDragThreshold, 26);
}

// With no stored language the page is opaque after a single frame, with no fade. It then stays up
// for 120 more frames without a load starting, since it waits for a choice.
TEST_F(AppSettingsFlow, FirstRunShowsTheLanguagePageOpaqueAtOnceAndBlockingInput) {
    startApp(true);
    t.step();
    EXPECT_FALSE(AppSettings::startupCheckPending());
    EXPECT_EQ(AppSettings::language, "");
    EXPECT_EQ(AppSettings::Guidance, 0);
    EXPECT_TRUE(langPage().activeInHierarchy());
    EXPECT_FLOAT_EQ(langFader().alpha, 1.0f);
    EXPECT_TRUE(langFader().blocksInput);
    t.step(120);
    EXPECT_TRUE(langPage().activeInHierarchy());
    EXPECT_FLOAT_EQ(langFader().alpha, 1.0f);
    EXPECT_FALSE(settings().pendingLoad());
    EXPECT_EQ(t->scenes().activeScene()->name(), "main");
}

TEST_F(AppSettingsFlow, FirstRunBringsAHiddenLanguagePageUpOpaqueAndActiveOnTheNextFrame) {
    // Returns before the startup check has run, which leaves room to hide the page first.
    startApp(true);
    // A page that the content left hidden and transparent.
    langPage().setActive(false);
    langFader().alpha = 0.0f;
    langFader().blocksInput = false;
    t.step();
    EXPECT_FLOAT_EQ(langFader().alpha, 1.0f);  // fade time 0: opaque within the check itself
    EXPECT_TRUE(langFader().blocksInput);
    EXPECT_FALSE(langPage().activeSelf());  // activated by a wait of 0 seconds: the next frame
    t.step();
    EXPECT_TRUE(langPage().activeInHierarchy());
    EXPECT_FLOAT_EQ(langFader().alpha, 1.0f);
}

// An unknown code is treated like a first run in memory, with an empty language and Guidance 0,
// but the stored "XX" is left in the settings until a choice overwrites it.
TEST_F(AppSettingsFlow, AStoredCodeWithoutASceneShowsTheLanguagePageAndKeepsTheStoredValue) {
    t->settings().setString("Lang", "XX");
    startApp(true);
    // Two frames, so that a notice repeated in the second one would show up in the count.
    t.step(2);
    EXPECT_EQ(count("Stored language 'XX' has no scene; showing the language page."), 1);
    EXPECT_EQ(AppSettings::language, "");
    EXPECT_EQ(AppSettings::Guidance, 0);
    EXPECT_TRUE(langPage().activeInHierarchy());
    EXPECT_FLOAT_EQ(langFader().alpha, 1.0f);
    EXPECT_TRUE(langFader().blocksInput);
    t.step(120);
    EXPECT_FALSE(settings().pendingLoad());
    EXPECT_EQ(t->scenes().activeScene()->name(), "main");  // the master scene was not unloaded
    EXPECT_EQ(t->settings().getString("Lang"), "XX");
    // A choice on the page replaces it as usual.
    ASSERT_TRUE(require(langPage().findChild("Button-FR")->getComponent<Button>()).click());
    EXPECT_EQ(t->settings().getString("Lang"), "FR");
    stepUntilLogged("Language scene 'FR' loaded.");
}

// Follows the loading page frame by frame: hidden in the frame of the startup check, active in the
// next, then fading in, opaque when its line is logged, and faded out again once the language
// scene is loaded.
TEST_F(AppSettingsFlow, TheLoadingPageFadesInWithItsSpinnerTurningAndTheLanguagePageShowsTheVersion) {
    t->settings().setString("Lang", "EN");
    startApp(true);
    t.step();
    auto& version = require(require(langPage().findChild("VersionText")).getComponent<UiRichLabel>());
    EXPECT_EQ(version.text, "Version " + t->facts().versionName);
    EXPECT_FALSE(loadingPage().activeSelf());
    EXPECT_FLOAT_EQ(loadingFader().alpha, 0.0f);
    t.step();  // the loader's first step: the page comes up and starts its fade
    EXPECT_TRUE(loadingPage().activeSelf());
    // 39 / 2 gives 19 frames, about half of the fade, so the alpha must lie strictly between 0 and
    // 1.
    t.step(fadeFrames / 2);
    EXPECT_GT(loadingFader().alpha, 0.0f);
    EXPECT_LT(loadingFader().alpha, 1.0f);
    EXPECT_FALSE(t.log.contains("Loading page shown: Please wait ..."));
    SceneObject& spinner = require(loadingPage().findChild("Spinner"));
    const Quat before = spinner.transform().localRotation();
    t.step();
    // Taking the old rotation out of the new one leaves the turn of this one frame: 10 degrees,
    // whatever angle the spinner had reached.
    const Quat turn = glm::inverse(before) * spinner.transform().localRotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), 10.0f, 1e-3f);
    EXPECT_LT(glm::axis(turn).z, -0.99f);  // clockwise about z
    stepUntilLogged("Loading page shown: Please wait ...", fadeFrames);
    EXPECT_FLOAT_EQ(loadingFader().alpha, 1.0f);
    stepUntilLogged("Language scene 'EN' loaded.");
    // The loader needs a frame to notice that the load is done, then the fade takes 39; the limit
    // leaves one to spare.
    stepUntilLogged("Loading page hidden", fadeFrames + 2);
    EXPECT_FALSE(loadingPage().activeSelf());
    EXPECT_FLOAT_EQ(loadingFader().alpha, 0.0f);
}

// One start of the app: the stored code, whether the camera is granted, whether a load must
// follow, and the text on the loading page. The text is not checked when nothing loads.
struct StoredCase {
    const char* stored;
    bool granted;
    bool loads;
    const char* waitText;
};

class StoredLanguage : public AppSettingsFlow, public ::testing::WithParamInterface<StoredCase> {};

// A stored language hides the language page and sets Guidance to 1 either way; the camera
// permission decides only whether its scene is loaded.
TEST_P(StoredLanguage, HidesTheLanguagePageAndLoadsOnlyWithTheCameraPermission) {
    const StoredCase c = GetParam();
    t->settings().setString("Lang", c.stored);
    startApp(c.granted);
    t.step();
    EXPECT_EQ(AppSettings::language, c.stored);
    EXPECT_EQ(AppSettings::Guidance, 1);
    EXPECT_FALSE(langFader().blocksInput);
    // With the step above this makes 39 frames, the whole fade. The page is nearly transparent but
    // still active, because it is switched off only after the fade; two more frames cover that.
    t.step(fadeFrames - 1);
    EXPECT_TRUE(langPage().activeSelf());  // still fading out
    EXPECT_LT(langFader().alpha, 0.1f);
    t.step(2);
    EXPECT_FALSE(langPage().activeSelf());
    EXPECT_FLOAT_EQ(langFader().alpha, 0.0f);
    const std::string loaded = std::string("Language scene '") + c.stored + "' loaded.";
    if (!c.loads) {
        // 300 frames leave ample time for a load that should not happen to show itself.
        t.step(300);
        EXPECT_FALSE(t.log.contains(loaded));
        EXPECT_FALSE(settings().pendingLoad());
        EXPECT_FALSE(loadingPage().activeSelf());
        return;
    }
    // The loader waited one frame, then brought the loading page up with the wait message.
    EXPECT_TRUE(loadingPage().activeSelf());
    EXPECT_EQ(waitLabel().text, c.waitText);
    EXPECT_TRUE(loadingFader().blocksInput);
    stepUntilLogged(loaded);
    EXPECT_EQ(t->scenes().activeScene()->name(), c.stored);
    t.step();  // the loader sees the load done in the next frame
    EXPECT_TRUE(loadingPage().activeSelf());  // fading out over the new scene
    EXPECT_FALSE(loadingFader().blocksInput);
    t.step(fadeFrames);
    EXPECT_FALSE(loadingPage().activeSelf());
    EXPECT_FLOAT_EQ(loadingFader().alpha, 0.0f);
    EXPECT_TRUE(AppSettings::instance);  // survived the load, with its pages
    EXPECT_TRUE(settings().languagePage());
}

// The Arabic row shows that the wait message follows the stored language.
INSTANTIATE_TEST_SUITE_P(Startup, StoredLanguage,
                         ::testing::Values(StoredCase{"EN", true, true, "Please wait ..."},
                                           StoredCase{"EN", false, false, ""},
                                           StoredCase{"AR", true, true, "انتظر من فضلك ..."}));

// Differs from the stored case: a choice on the page loads the scene even though the camera is not
// granted. The choice is saved at once, and the page is logged as shown once and hidden once.
TEST_F(AppSettingsFlow, ChoosingALanguageLoadsItsSceneWithoutAskingForThePermission) {
    startApp(false);
    t.step();
    ASSERT_TRUE(require(langPage().findChild("Button-GE")->getComponent<Button>()).click());
    EXPECT_EQ(AppSettings::language, "GE");
    EXPECT_EQ(AppSettings::Guidance, 1);
    EXPECT_EQ(t->settings().getString("Lang"), "GE");
    stepUntilLogged("Language scene 'GE' loaded.");
    t.step(fadeFrames + 1);
    EXPECT_FALSE(langPage().activeSelf());
    EXPECT_FALSE(loadingPage().activeSelf());
    EXPECT_EQ(count("Language page shown: AR, EN, GE, FR"), 1);
    EXPECT_EQ(count("Language page hidden"), 1);
}

// loadScene() obeys its argument at Guidance 0 and ignores it otherwise: with "FR" passed and the
// language "GE", Guidance 0 loads FR and Guidance 1 loads GE.
TEST_F(AppSettingsFlow, LoadSceneTakesTheGivenNameAtGuidanceZeroAndTheLanguageOtherwise) {
    struct Case {
        int guidance;
        const char* expected;
    };
    for (const Case c : {Case{0, "FR"}, Case{1, "GE"}}) {
        SCOPED_TRACE(c.guidance);
        // The static state outlives the engine, so both this reset and the restart are needed for
        // a clean second round.
        AppSettings::resetProcessState();
        t.restart();
        startApp(true);
        t.step();
        AppSettings::language = "GE";
        settings().setGuidance(c.guidance);
        settings().loadScene("FR");
        // Changed before the load has got anywhere. If the loader read Guidance late, the first
        // round would load GE instead of FR.
        settings().setGuidance(7);  // the values at the call count
        stepUntilLogged(std::string("Language scene '") + c.expected + "' loaded.");
        EXPECT_EQ(settings().pendingLoad()->sceneName, c.expected);
    }
}

TEST_F(AppSettingsFlow, ALoadBelowPointNineKeepsTheLoadingPageUpAndNeverActivates) {
    startApp(true);
    t.step();
    // A load ahead in the queue holds every later one at progress 0.
    auto ahead = t->scenes().loadSceneAsync("FR");
    // Kept from activating, this load stays at the head of the queue, so the one for "EN" behind
    // it makes no progress.
    ahead->allowSceneActivation = false;
    settings().loadScene("EN");
    // Far more frames than a normal load takes; the loading page must neither time out nor let
    // input through.
    t.step(600);
    ASSERT_TRUE(settings().pendingLoad());
    EXPECT_LT(settings().pendingLoad()->progress, 0.9f);
    EXPECT_FALSE(settings().pendingLoad()->allowSceneActivation);
    EXPECT_FALSE(settings().pendingLoad()->isDone);
    EXPECT_TRUE(loadingPage().activeSelf());
    EXPECT_FLOAT_EQ(loadingFader().alpha, 1.0f);
    EXPECT_TRUE(loadingFader().blocksInput);
    EXPECT_FALSE(t.log.contains("Language scene 'EN' loaded."));
}

// Builds a language scene with fakes behind the shell's links, lets it load fully, then resets and
// checks three things in turn: what happens within the call itself, the fade of the language page
// afterwards, and that no new load begins.
TEST_F(AppSettingsFlow, ResetAppStopsTheContentForgetsTheChoiceAndFadesTheLanguagePageIn) {
    t->settings().setString("Lang", "EN");
    t->settings().setString("setting_Audio", "True");
    t->settings().setString("setting_subtitle", "False");
    // Returns before the startup check has run, so "EN" can still be registered anew before its
    // load begins.
    startApp(true);
    // The sample's placeholder replaced by content that registers with the shell's links.
    t->scenes().registerScene("EN", [this](Engine& e, Scene&) {
        SceneObject& pickerObject = e.createObject("MainScript");
        auto& picker = pickerObject.addComponent<FakePicker>();
        picker.scenes = {&pickerObject.createChild("Scene1").addComponent<FakeScene>(record, "Scene1"),
                         &pickerObject.createChild("Scene2").addComponent<FakeScene>(record, "Scene2")};
        // Scene2 is the current one, so it alone is closed, while the audio is stopped in both.
        picker.current = picker.scenes[1];
        SceneObject& ui = e.createObject("UIHandler");
        ui.addComponent<FakeHandler>(record);
        ui.createChild("HomeCanvas");
        e.createObject("SideMenu").addComponent<FakeSideMenu>();
    });
    // Covers the load, the loading page's fade in and fade out, and ten frames to spare.
    t.step(SceneManager::loadFrames + 2 * fadeFrames + 10);
    ASSERT_EQ(t->scenes().activeScene()->name(), "EN");
    auto& picker = require(require(t->find("MainScript")).getComponent<FakePicker>());
    // One endless routine on the picker and one on a scene that is not current; the reset must
    // stop both.
    RoutineHandle pickerRoutine = picker.startRoutine(forever());
    RoutineHandle sceneRoutine = picker.scenes[0]->startRoutine(forever());
    SceneObject& home = require(t->find("HomeCanvas"));
    SceneObject& menu = require(t->find("SideMenu"));
    AppSettings::MenuOpened = true;
    ASSERT_FALSE(langPage().activeSelf());

    // Kept for comparison at the end: if it is still the pending load, the reset started no other.
    const auto lastLoad = settings().pendingLoad();
    settings().ResetApp();
    EXPECT_FALSE(AppSettings::MenuOpened);
    EXPECT_FALSE(t->settings().hasKey("Lang"));
    EXPECT_FALSE(t->settings().hasKey("setting_Audio"));
    // The reset forgets the language and the audio setting but leaves the subtitle setting alone.
    EXPECT_TRUE(t->settings().hasKey("setting_subtitle"));
    std::stringstream file;
    // Reads the file, not the store, because the store would also show a deletion that was never
    // saved.
    file << std::ifstream(t->settings().filePath()).rdbuf();
    EXPECT_EQ(file.str().find("Lang"), std::string::npos);  // saved at once
    EXPECT_TRUE(pickerRoutine.finished());
    EXPECT_TRUE(sceneRoutine.finished());
    EXPECT_FALSE(picker.enabled());
    EXPECT_EQ(record.calls, (std::vector<std::string>{"Scene1 audio stopped", "Scene2 audio stopped", "Scene2 closed",
                                                      "instruction off"}));
    EXPECT_FALSE(menu.activeSelf());
    EXPECT_FALSE(home.activeSelf());
    EXPECT_EQ(AppSettings::language, "");
    EXPECT_TRUE(langFader().blocksInput);

    // Unlike on the first run, the page now fades in: after one frame it is active but only partly
    // opaque.
    t.step();
    EXPECT_TRUE(langPage().activeSelf());
    const float early = langFader().alpha;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    t.step(fadeFrames);
    EXPECT_FLOAT_EQ(langFader().alpha, 1.0f);
    t.step(60);
    EXPECT_EQ(settings().pendingLoad(), lastLoad);  // nothing loads: the page waits for a choice
    EXPECT_EQ(t->scenes().activeScene()->name(), "EN");
}

// Loading "main" again creates a second AppSettings, which must remove itself in favour of the
// first, log nothing and leave the startup check alone.
TEST_F(AppSettingsFlow, ReloadingTheMasterSceneRemovesTheSecondCopyInTheSameFrame) {
    t->settings().setString("Lang", "EN");
    startApp(true);
    stepUntilLogged("Language scene 'EN' loaded.");
    t.step(fadeFrames + 1);
    Ref<AppSettings> first = AppSettings::instance;
    SceneObject& parent = t->createObject("Parent");
    // A plain load would leave this kept object alive, so its disappearance below is the work of
    // ReturnToMaster().
    t->scenes().keepAcrossLoads(parent);
    Ref<SceneObject> parentRef(parent);
    // The language scene's interface fixes the frame rate too; the reload must add no line.
    const auto frameRateLines = count("targetFrameRate: 30");

    RoutineHandle back = settings().startRoutine(settings().ReturnToMaster());
    std::vector<std::size_t> copies;
    // masterLoad() must already be set when startRoutine() returns, since it is read here before
    // any step. Counting after each frame catches a second copy that lives even one frame too
    // long.
    while (!AppSettings::masterLoad()->isDone) {
        t.step();
        copies.push_back(t->findComponents<AppSettings>(true).size());
    }
    EXPECT_EQ(t->scenes().activeScene()->name(), "main");
    EXPECT_TRUE(std::all_of(copies.begin(), copies.end(), [](std::size_t n) { return n == 1; }));
    EXPECT_EQ(AppSettings::instance.get(), first.get());
    t.step(2);
    EXPECT_TRUE(back.finished());
    EXPECT_FALSE(parentRef);
    // "EN" is still stored, so a second startup check would load it again within these frames, and
    // its line would be counted twice.
    t.step(120);
    EXPECT_EQ(count("targetFrameRate: 30"), frameRateLines);  // the second copy did nothing
    EXPECT_EQ(count("Language scene 'EN' loaded."), 1);
    EXPECT_EQ(t->scenes().activeScene()->name(), "main");
    EXPECT_EQ(t->findComponents<AppSettings>(true).size(), 1u);
}

TEST_F(AppSettingsFlow, TheBackKeyDoesNothingOnTheLanguagePageOrInALanguageScene) {
    // The scripted keys reach the engine only once this module is attached.
    InputModule::attach(*t, input);
    const auto expectBackKeyIgnored = [this] {
        // A copy, because the log itself may grow during the steps that follow.
        const std::vector<std::string> before = t.log.lines();
        const std::string scene = t->scenes().activeScene()->name();
        const bool pageUp = langPage().activeSelf();
        keys.releaseKey(Key::Escape);
        t.step();
        // Proves that the key release reached the engine; otherwise the test would pass merely
        // because nothing was pressed.
        ASSERT_TRUE(keyReleasedThisFrame(*t, Key::Escape));
        t.step(5);
        EXPECT_EQ(t.log.lines(), before);
        EXPECT_EQ(t->scenes().activeScene()->name(), scene);
        EXPECT_EQ(langPage().activeSelf(), pageUp);
        EXPECT_EQ(t.app.quitCalls(), 0);
    };
    startApp(true);
    t.step();
    expectBackKeyIgnored();
    ASSERT_TRUE(require(langPage().findChild("Button-EN")->getComponent<Button>()).click());
    // Waits for the last line of the loading sequence, so that no late line from it lands in the
    // comparison.
    stepUntilLogged("Loading page hidden");
    ASSERT_EQ(t->scenes().activeScene()->name(), "EN");
    expectBackKeyIgnored();
}

TEST_F(AppSettingsFlow, TheStartupCheckRunsOncePerProcess) {
    startApp(true);
    t.step();
    ASSERT_FALSE(AppSettings::startupCheckPending());
    // A new engine in the same process (its instance gone with the old one) does not rerun it.
    t->settings().setString("Lang", "EN");
    // Saved by hand, because restart() does not save and the new engine must find a stored
    // language.
    ASSERT_TRUE(t->settings().save());
    t.restart();
    // Deliberately without resetProcessState(). A second check would find "EN", set Guidance to 1
    // and load the scene, since the camera is granted.
    startApp(true);
    t.step(300);
    EXPECT_FALSE(t.log.contains("Language scene 'EN' loaded."));
    EXPECT_EQ(AppSettings::Guidance, 0);
}

}  // namespace
