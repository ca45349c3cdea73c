// The runner's scripts: the step flags' grammar, and the built-in tour run over the whole sample
// content with a fixed frame delta, whose log shows one event's road from target found to the
// scene closed and visited.
#include "app/demo_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ar/annotated_scene.h"
#include "content/content.h"
#include "navigation/camera_navigator.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/engine/render.h"
#include "platform/engine/ui.h"
#include "shell/app_settings.h"
#include "shell/content_links.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

namespace app {
namespace {

using engine::TrackingStatus;
using Kind = ScriptStep::Kind;

// Each row is one flag text with the step it must parse to. For a refused row only ok and a
// non-empty error are checked, so its remaining columns are placeholders.
TEST(ScriptSteps, ReadEachFlagsForm) {
    struct Case {
        Kind kind;
        std::string text;
        bool ok;
        std::string name;
        double at;
        // Compared for track rows alone; other kinds leave it value-initialised.
        TrackingStatus status;
        engine::Vec2 pixel;  // a tap's or double tap's
        std::array<engine::Vec2, 4> points = {};  // a drag's 2, a pinch's 4
        float wheel = 0;
    };
    // The status is what follows the last colon, so a:b:no-pose@3 names a:b. It may be a word or a
    // digit: 0 reads as noPose and 4 as extendedTracked, while 5 is refused. A pinch writes each
    // point with a slash because the comma already parts its two fingers, and the colon parts
    // start from end in both drag and pinch. Pixels may be negative or in exponent form, as -5.5
    // and 1e2 show, but a time of -1 is refused. Option, experience and mode words are matched
    // with their exact case.
    const Case cases[] = {
        {Kind::track, "target-1:tracked@2.5", true, "target-1", 2.5, TrackingStatus::tracked, {}},
        {Kind::track, "target-2:0@0", true, "target-2", 0, TrackingStatus::noPose, {}},
        {Kind::track, "target-2:4@1", true, "target-2", 1, TrackingStatus::extendedTracked, {}},
        {Kind::track, "a:b:no-pose@3", true, "a:b", 3, TrackingStatus::noPose, {}},
        {Kind::track, "target-1:5@1", false, "", 0, {}, {}},
        {Kind::track, "target-1@1", false, "", 0, {}, {}},
        {Kind::track, ":tracked@1", false, "", 0, {}, {}},
        {Kind::aim, "scene-1-1@4", true, "scene-1-1", 4, {}, {}},
        {Kind::aim, "none@0", true, "none", 0, {}, {}},
        {Kind::aim, "scene-1-1", false, "", 0, {}, {}},
        {Kind::aim, "scene-1-1@-1", false, "", 0, {}, {}},
        {Kind::aim, "scene-1-1@soon", false, "", 0, {}, {}},
        {Kind::tap, "540,960@7", true, "", 7, {}, {540, 960}},
        {Kind::tap, "scene-2-1@7.25", true, "scene-2-1", 7.25, {}, {}},
        {Kind::tap, "@7", false, "", 0, {}, {}},
        {Kind::press, "Button-Intro@2", true, "Button-Intro", 2, {}, {}},
        {Kind::press, "Button-Intro", false, "", 0, {}, {}},
        {Kind::drag, "500,900:560,880@3", true, "", 3, {}, {}, {{{500, 900}, {560, 880}}}},
        {Kind::drag, "-5.5,0:10,1e2@0", true, "", 0, {}, {}, {{{-5.5f, 0}, {10, 100}}}},
        {Kind::drag, "500,900@3", false, "", 0, {}, {}},
        {Kind::drag, "500,900:560@3", false, "", 0, {}, {}},
        {Kind::drag, "500/900:560/880@3", false, "", 0, {}, {}},
        {Kind::pinch, "400/900,680/900:300/900,780/900@5", true, "", 5, {}, {},
         {{{400, 900}, {680, 900}, {300, 900}, {780, 900}}}},
        {Kind::pinch, "400,900:300,900@5", false, "", 0, {}, {}},
        {Kind::pinch, "400/900,680/900@5", false, "", 0, {}, {}},
        {Kind::pinch, "400/900,680/900:300/900@5", false, "", 0, {}, {}},
        {Kind::doubleTap, "540,900@4.5", true, "", 4.5, {}, {540, 900}},
        {Kind::doubleTap, "540@4", false, "", 0, {}, {}},
        {Kind::doubleTap, "scene-1-1@4", false, "", 0, {}, {}},
        {Kind::wheel, "-1@2", true, "", 2, {}, {}, {}, -1},
        {Kind::wheel, "0.25@0", true, "", 0, {}, {}, {}, 0.25f},
        {Kind::wheel, "up@2", false, "", 0, {}, {}},
        {Kind::wheel, "nan@2", false, "", 0, {}, {}},
        {Kind::wheel, "1@inf", false, "", 0, {}, {}},
        // No step takes a number that is not finite, wherever it stands.
        {Kind::track, "target-1:tracked@nan", false, "", 0, {}, {}},
        {Kind::aim, "scene-1-1@1e400", false, "", 0, {}, {}},
        {Kind::press, "Button-Intro@-inf", false, "", 0, {}, {}},
        {Kind::drag, "nan,0:1,1@0", false, "", 0, {}, {}},
        {Kind::pinch, "400/900,680/inf:300/900,780/900@5", false, "", 0, {}, {}},
        {Kind::doubleTap, "inf,900@1", false, "", 0, {}, {}},
        {Kind::wheel, "1e400@1", false, "", 0, {}, {}},
        {Kind::option, "subtitle=false@2", true, "subtitle", 2, {}, {}},
        {Kind::option, "HeightSlider=true@0", true, "HeightSlider", 0, {}, {}},
        {Kind::option, "subtitle=False@2", false, "", 0, {}, {}},
        {Kind::option, "Subtitle=true@2", false, "", 0, {}, {}},
        {Kind::option, "subtitle@2", false, "", 0, {}, {}},
        {Kind::option, "=true@2", false, "", 0, {}, {}},
        {Kind::option, "subtitle=true", false, "", 0, {}, {}},
        {Kind::option, "subtitle=1@2", false, "", 0, {}, {}},
        {Kind::experience, "guided@1", true, "guided", 1, {}, {}},
        {Kind::experience, "free@0", true, "free", 0, {}, {}},
        {Kind::experience, "Guided@1", false, "", 0, {}, {}},
        {Kind::experience, "guided", false, "", 0, {}, {}},
        {Kind::mode, "book@2", true, "book", 2, {}, {}},
        {Kind::mode, "ar@0", true, "ar", 0, {}, {}},
        {Kind::mode, "camera@1", false, "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto step = parseScriptStep(c.kind, c.text, error);
        // An assertion rather than an expectation: the lines below dereference the step, which
        // must not happen when a good text was refused.
        ASSERT_EQ(step.has_value(), c.ok);
        if (!c.ok) {
            // A refusal has to say why; the wording is left open here.
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(step->name, c.name);
        EXPECT_DOUBLE_EQ(step->at, c.at);
        if (c.kind == Kind::track) {
            EXPECT_EQ(step->status, c.status);
        }
        // Compared for every accepted row, so a step that takes no pixel must also leave it at
        // zero. The same holds for points and wheel below.
        EXPECT_EQ(step->pixel, c.pixel);
        EXPECT_EQ(step->points, c.points);
        EXPECT_FLOAT_EQ(step->wheel, c.wheel);
        // The expected state is read from the text itself: subtitle=false@2 holds no =true, so the
        // step must be off.
        if (c.kind == Kind::option) EXPECT_EQ(step->on, c.text.find("=true") != std::string::npos);
    }
}

// Runs the sample content without a window, with scripted touches and simulated tracking in place
// of the devices. A test builds its script, calls start once, then steps frames and reads the log
// and the scene objects.
class SampleRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings and links outlive a single engine, so what an earlier test in this process left
        // behind is dropped before the modules are wired.
        shell::AppSettings::resetProcessState();
        shell::ContentLinks::clearAll();
        // The engine is given the addresses of the fixture's own modules, the ones whose sources
        // the script drives in start.
        engine::wireHeadlessPhone(*t, {engine::cameraGranted(), {}, &inputModule, &trackingModule});
    }
    void TearDown() override { shell::AppSettings::resetProcessState(); }

    // Points the script at the same two sources the wired modules read, so a scripted step reaches
    // the app by the road a real touch or target would. The content is registered before its main
    // scene is asked for. No frame runs here; the caller steps.
    void start(DemoScriptSetup script, std::string language = "EN") {
        script.input = &input;
        script.tracking = &tracking;
        startDemoScript(*t, std::move(script));
        content::ContentOptions options = testing_support::sampleContentOptions();
        options.chooseLanguage = std::move(language);
        content::registerSampleContent(*t, options);
        t->scenes().loadSceneAsync("main");
    }
    // Frames until the app quits, at most `seconds` of frame time.
    void runUntilQuit(float seconds) {
        // The factor 30 matches the fixture's delta of 1/30 s, so 120 seconds is a cap of 3600
        // frames. Changing one without the other would change how long a test waits.
        for (int i = 0; i < static_cast<int>(seconds * 30.0f) && !t->quitRequested(); ++i) t.step();
    }
    // The index of the first log line equal to `line` at or after `from`; the line count if none.
    std::size_t find(const std::string& line, std::size_t from = 0) const {
        const auto& lines = t.log.lines();
        // Compares whole lines, so a line with varying text needs a prefix search instead. The
        // result must be checked against the line count before it is used as an index, and from
        // must not exceed that count.
        return static_cast<std::size_t>(std::find(lines.begin() + static_cast<long>(from), lines.end(), line) - lines.begin());
    }

    // The options are filled by a lambda called on the spot, since the member is initialised where
    // it is declared and only the delta differs from the defaults.
    testing_support::TestEngine t{[] {
        testing_support::TestEngineOptions o;
        o.delta = 1.0f / 30.0f;
        return o;
    }()};
    engine::ScriptedInputSource input;
    // Built from the source above it, so the source has to be declared first; the tracking pair
    // below follows the same order.
    engine::InputModule inputModule{input};
    engine::SimulatedTrackingSource tracking;
    engine::TrackingModule trackingModule{tracking};
};

TEST_F(SampleRun, TheTourShowsOneEventsWholeRoad) {
    DemoScriptSetup script;
    script.tour = true;
    start(std::move(script));
    runUntilQuit(120.0f);
    // Tells a tour that ended by itself from one that ran into the frame cap; after the cap the
    // log would be cut short and the checks below would mislead.
    ASSERT_TRUE(t->quitRequested()) << "the tour ends the app";
    const std::vector<std::string> road{
        "Demo: pressing 'Button-Intro'.",
        "Demo: pressing 'Button-SkipIntro'.",
        "Trackable target-1 found",
        "Scene 'scene-1-1' opened",
        "Annotation 'annotation-1-1-1' entering",
        "Annotation 'annotation-1-1-6' entering",
        "Narration of 'scene-1-1' ended",
        "Scene 'scene-1-1' closed and marked visited",
        "Scene 'scene-1-2' opened",
        "Trackable target-1 lost",
        "Trackable target-1 found",
        "Scene 'scene-1-2' closed and marked visited",
        "Trackable target-1 lost",
        "Demo: pressing 'Button-Menu'.",
        "Open side menuTrue",
        "Demo: pressing 'Option-Audio'.",
        "OptionButton is Clicked",
        "Demo: pressing 'MainMenuPanel/Button-Close'.",
        "Open side menuFalse",
        "Scene 'scene-1-3' opened",
        "Caption: 'The young stream rushes down the steep slope.'",
        "Demo: the tour is over.",
    };
    // Each line in order, by its start (the notes add the clip length and keyframe).
    std::size_t at = 0;
    const auto& lines = t.log.lines();
    for (const std::string& expected : road) {
        while (at < lines.size() && lines[at].rfind(expected, 0) != 0) ++at;
        // Stops at the first line not found: the cursor is then at the end of the log, and every
        // later line would fail as well.
        ASSERT_LT(at, lines.size()) << "missing, or out of order: " << expected;
        // Steps past the match so that a repeated entry needs a line of its own: the two losses of
        // target-1 in the road must be two separate events.
        ++at;
    }
    EXPECT_EQ(find("close scene after tracking lost by 5 seconds"), lines.size())
        << "found again within 5 s: nothing is closed early";
    const auto* visited = t->find("scene-1-1");
    ASSERT_NE(visited, nullptr);
    // The visited mark is read from the colour of the scene's top bar, and its green channel alone
    // is compared.
    const auto& bar = visited->findDescendant("Bar-top")->getComponent<engine::Renderer>()->material().color;
    EXPECT_FLOAT_EQ(bar.g, ar::AnnotatedScene::visitedColor.g);
    EXPECT_EQ(t->settings().getString("setting_Audio"), "False") << "the tour switched the audio option off";
}

// An option step takes the click's road: the option's own lines, its stored key, and what the
// option switches (here the caption bar of a playing scene, at once); a step to the state the
// option is in changes nothing.
TEST_F(SampleRun, AnOptionStepSwitchesTheOptionAsAClickDoes) {
    DemoScriptSetup script;
    std::string error;
    // Subtitle is switched off twice on purpose, the second time to reach the already-off answer.
    // The track, aim and tap come first so that a scene is playing and has a caption bar to hide.
    // Each text must be valid, as the parsed step is dereferenced unchecked.
    for (const auto& [kind, text] : {std::pair{Kind::track, "target-1:tracked@0.5"}, {Kind::aim, "scene-1-1@0.5"},
                                     {Kind::tap, "scene-1-1@1"}, {Kind::option, "subtitle=false@3"},
                                     {Kind::option, "subtitle=false@4"}, {Kind::option, "subtitle=true@5"},
                                     {Kind::option, "Audio=false@6"}})
        script.steps.push_back(*parseScriptStep(kind, text, error));
    start(std::move(script));
    // 400 frames are about 13.3 s, well past the last step at 6 s.
    for (int i = 0; i < 400; ++i) t.step();
    const std::size_t off = find("Demo: switching option 'subtitle' off.");
    ASSERT_LT(off, t.log.lines().size());
    EXPECT_EQ(t.log.lines()[off + 1], "OptionButton is Clicked");
    EXPECT_EQ(t.log.lines()[off + 2], "Caption hidden") << "the bar goes in the click's frame";
    // Each search starts from the previous find, which also proves the order of the three answers.
    const std::size_t already = find("Demo: option 'subtitle' is already off.", off);
    ASSERT_LT(already, t.log.lines().size());
    EXPECT_NE(t.log.lines()[already + 1], "OptionButton is Clicked");
    const std::size_t on = find("Demo: switching option 'subtitle' on.", already);
    ASSERT_LT(on, t.log.lines().size());
    EXPECT_EQ(t.log.lines()[on + 1], "OptionButton is Clicked");
    // Only the start is compared, as the cue depends on how far the narration has got.
    EXPECT_EQ(t.log.lines()[on + 2].rfind("Caption: '", 0), 0u) << "the current cue at once: " << t.log.lines()[on + 2];
    EXPECT_EQ(t->settings().getString("setting_subtitle"), "True");
    EXPECT_EQ(t->settings().getString("setting_Audio"), "False");
    EXPECT_TRUE(t.log.contains("Demo: switching option 'Audio' off."));
}

TEST_F(SampleRun, APressIsRefusedWhileItsGroupTakesNoInput) {
    start(DemoScriptSetup{});
    // Five seconds of frames, for the main scene to load and its home button to exist.
    for (int i = 0; i < 150; ++i) t.step();
    engine::SceneObject* button = t->find("Button-Intro");
    ASSERT_NE(button, nullptr);
    // The fader goes on the button's parent, so it is the group that refuses input, not the
    // button. Toggling this one flag is the only difference between the refused press and the
    // accepted one.
    auto& fader = button->parent()->addComponent<engine::GroupFader>();
    fader.blocksInput = false;
    EXPECT_FALSE(pressButton(*t, "Button-Intro"));
    EXPECT_TRUE(t.log.contains("Demo: 'Button-Intro' takes no input now."));
    fader.blocksInput = true;
    EXPECT_TRUE(pressButton(*t, "Button-Intro"));
    EXPECT_TRUE(pressButton(*t, "UI/HomeCanvas/Button-Intro")) << "a path names the button below its ancestors";
    // The button exists, but not below that ancestor, so the path must not fall back to its last
    // name.
    EXPECT_FALSE(pressButton(*t, "MenuCanvas/Button-Intro"));
    EXPECT_FALSE(pressButton(*t, "Button-Nothing"));
    EXPECT_TRUE(t.log.contains("Demo: there is no button 'Button-Nothing' to press."));
}

TEST_F(SampleRun, StepsDueBeforeTheLanguageSceneWaitForItsHandlers) {
    DemoScriptSetup script;
    std::string error;
    // Due at time 0, before the language scene can have loaded. The step has to be held until
    // then: if it were dropped, the target would never be found and the aim and tap would have no
    // open scene to act on.
    script.steps.push_back(*parseScriptStep(Kind::track, "target-3:tracked@0", error));
    script.steps.push_back(*parseScriptStep(Kind::aim, "scene-3-4@0.5", error));
    script.steps.push_back(*parseScriptStep(Kind::tap, "scene-3-4@1", error));
    start(std::move(script), "FR");
    // Ten seconds of frames, which leaves room for the load as well as the steps that waited for
    // it.
    for (int i = 0; i < 300; ++i) t.step();
    EXPECT_LT(find("Trackable target-3 found"), t.log.lines().size());
    const auto* scene = t->find("scene-3-4")->getComponent<ar::AnnotatedScene>();
    EXPECT_TRUE(scene->isOpened);
    EXPECT_TRUE(scene->audioSource->isPlaying()) << "the view rests on it, so the narration runs";
    EXPECT_EQ(scene->sound->name, "scene-3-4");
}

// Every step kind that names something says so in one line when nothing answers to the name,
// and a name that does answer gives no such line.
TEST_F(SampleRun, EveryStepReportsANameNothingAnswersTo) {
    // Good and bad names are mixed in one run, so a false report about a good name shows up in the
    // count below. The aim none is a valid way to look at nothing and must stay silent.
    const struct {
        Kind kind;
        std::string text;
        std::string line;  // empty: the name answers, no line
    } cases[] = {
        {Kind::track, "target-9:tracked@0.5", "Demo: there is no target 'target-9' to track."},
        {Kind::track, "target-1:tracked@0.5", ""},
        {Kind::aim, "scene-9-9@1", "Demo: there is nothing to aim at 'scene-9-9'."},
        {Kind::aim, "scene-1-1@1.5", ""},
        {Kind::aim, "none@2", ""},
        {Kind::tap, "scene-9-9@2.5", "Demo: nothing to tap at 'scene-9-9'."},
        {Kind::press, "Button-Nothing@3", "Demo: there is no button 'Button-Nothing' to press."},
    };
    DemoScriptSetup script;
    for (const auto& c : cases) {
        std::string error;
        script.steps.push_back(*parseScriptStep(c.kind, c.text, error));
    }
    start(std::move(script));
    for (int i = 0; i < 300; ++i) t.step();
    // Counts the reports by their two openings: the tap's line begins with nothing, the others
    // with there is. Each match adds one.
    std::size_t demoLines = 0;
    for (const std::string& line : t.log.lines())
        demoLines += line.rfind("Demo: there is", 0) == 0 || line.rfind("Demo: nothing", 0) == 0;
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.line.empty()) continue;
        ++expected;
        EXPECT_TRUE(t.log.contains(c.line));
    }
    // With four rows that carry a line, exactly four reports may appear; a repeated report or one
    // for a good name breaks the equality even though every expected line is present.
    EXPECT_EQ(demoLines, expected) << "a name that answers gives no line";
}

TEST_F(SampleRun, NavigatorGesturesMoveTheLanguageScenesNavigatorCamera) {
    DemoScriptSetup script;
    std::string error;
    // The order matters: the wheel moves the camera away, the double tap brings it back, and the
    // drag then starts from the start pose, so the final rotation can be worked out from the drag
    // alone.
    script.steps.push_back(*parseScriptStep(Kind::wheel, "1@0.5", error));
    script.steps.push_back(*parseScriptStep(Kind::doubleTap, "540,900@1", error));
    script.steps.push_back(*parseScriptStep(Kind::drag, "500,900:540,900@2", error));
    start(std::move(script));
    for (int i = 0; i < 300; ++i) t.step();

    const engine::SceneObject* camera = t->find("NavigatorCamera");
    ASSERT_NE(camera, nullptr);
    const auto* navigator = camera->getComponent<navigation::CameraNavigator>();
    EXPECT_TRUE(navigator->naviagtionEnabled);
    // The drag runs from x 500 to 540, and 40 pixels at a quarter degree each make 10 degrees. The
    // turn is multiplied on the left, so it is about the world's vertical axis rather than the
    // camera's tilted one.
    const engine::Quat orbited = glm::angleAxis(glm::radians(10.0f), engine::Vec3(0, 1, 0)) * navigator->camStartRot;
    // A quaternion and its negative are the same rotation, so the dot product is taken without its
    // sign; 1 means the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), orbited)), 1.0f, 1e-5f)
        << "a 40-pixel drag to the right orbits 10 degrees";

    std::vector<std::string> poses;
    for (const std::string& line : t.log.lines())
        if (line.rfind("Navigator camera at", 0) == 0) poses.push_back(line);
    // Must hold before the poses are indexed below; they stand in gesture order: wheel, double
    // tap, drag.
    ASSERT_EQ(poses.size(), 3u) << "one line after each gesture";
    EXPECT_EQ(poses[1], "Navigator camera at (0.000, 0.250, -1.250), looking along (0.000, -0.154, 0.988).")
        << "the double tap puts the camera back to its start pose";
    // Without this, a wheel step that did nothing would let the double tap pass without having put
    // anything back.
    EXPECT_NE(poses[0], poses[1]);
}

}  // namespace
}  // namespace app
