// A cue list a package ships beside a recorded clip: checked with the package (it reads as
// WebVTT, names the clip's language, and no cue ends after the clip), and read with the clip
// into the scene that plays it. A clip without one is no fault and has no captions.
#include "package/cue_list_file.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include "ar/annotated_scene.h"
#include "package/scene_loader.h"
#include "package_folder.h"

namespace package {
namespace {

namespace fs = std::filesystem;

// Builds a package whose one scene plays a clip of known length, and puts different cue lists
// beside that clip. The first two tests read and check the package and look at the exact problem
// lines; the last goes on to register the scenes, load one in a test engine and look at the
// captions on its component. The constructor writes everything except the cue list, so each test
// starts from a clip without one.
class CueListCheck : public PackageFolderTest {
protected:
    // Two languages; one scene whose narration is sounds/<LANG>/voice.wav, 4 s of silence.
    CueListCheck() {
        write("package.json", {{"name", "tiny"}, {"version", "1"}, {"firstScene", "AR"}, {"languages", {"EN", "AR"}},
                               {"scenes", {"AR"}}});
        // The scene's language fills {language} in the sound's path, giving sounds/AR/voice.wav.
        // No EN clip is written, and the case without a cue list shows that this is no problem.
        write("scenes/AR.json",
              {{"language", "AR"},
               {"objects",
                {{{"name", "Scene"},
                  {"components",
                   {{{"component", "AnnotatedScene"}, {"sound", {{"audio", "sounds/{language}/voice.wav"}}}},
                    {{"component", "AudioSource"}}}}}}}});
        write("strings/EN.json", Json::object());
        write("strings/AR.json", Json::object());
        writeSilence("sounds/AR/voice.wav", 4);
    }

    void writeSilence(const fs::path& relative, int seconds) {
        fs::create_directories((root() / relative).parent_path());
        SF_INFO info{};
        // At 1000 samples a second one sample lasts one millisecond, the unit in which cue times
        // are written, so the clip's length is exact: 4 s is 4000 samples.
        info.samplerate = 1000;
        info.channels = 1;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* out = sf_open((root() / relative).c_str(), SFM_WRITE, &info);
        // ASSERT_NE returns without a value when it fails, so this function must return void.
        ASSERT_NE(out, nullptr);
        const std::vector<short> samples(static_cast<std::size_t>(1000 * seconds), 0);
        sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
        sf_close(out);
    }
};

// The second cue ends at 00:04.000, exactly where the clip ends, which still fits.
constexpr const char* twoCues =
    "WEBVTT\nLanguage: ar\n\n00:00.100 --> 00:01.900\nفي أعالي الجبال\n\n00:02.000 --> 00:04.000\nهنا يولد نهرنا\n";

TEST_F(CueListCheck, EachFaultOfAShippedCueListIsOneProblemInItsFile) {
    struct Case {
        const char* what;
        std::string vtt;      // beside the clip; empty: none
        std::string problem;  // the one problem's line; empty: none
    };
    // A region is accepted: ar-EG fits a clip in AR. In the case past the clip's end, cues 2 and 3
    // both end too late, yet one problem is expected, for the first of them: 4001 ms against 4000.
    const Case cases[] = {
        {"no cue list", "", ""},
        {"a cue list that names the language and fits the clip", twoCues, ""},
        {"a region subtag", "WEBVTT\nLanguage: ar-EG\n\n00:00.000 --> 00:04.000\nكل شيء\n", ""},
        {"no language", "WEBVTT\n\n00:00.100 --> 00:01.900\nx\n",
         "sounds/AR/voice.vtt: names no language: a \"Language: ar\" line after WEBVTT says that the clip is in AR"},
        {"another language", "WEBVTT\nLanguage: en\n\n00:00.100 --> 00:01.900\nx\n",
         "sounds/AR/voice.vtt: names the language 'en', but the clip is in AR (ar)"},
        {"a cue past the clip's end",
         "WEBVTT\nLanguage: ar\n\n00:00.100 --> 00:01.900\nx\n\n00:02.000 --> 00:04.001\ny\n\n00:05.000 --> 00:06.000\nz\n",
         "sounds/AR/voice.vtt: cue 2 (00:02.000 --> 00:04.001) ends after the clip, which lasts 00:04.000"},
        {"two cues overlapping", "WEBVTT\nLanguage: ar\n\n00:00.100 --> 00:02.500\nx\n\n00:02.000 --> 00:03.000\ny\n",
         "sounds/AR/voice.vtt: line 7, column 1: starts at 00:02.000, before the cue before it ends (00:02.500): "
         "cues come in order, never overlapping"},
        {"not WebVTT", "1\n00:00:00,100 --> 00:00:01,900\nx\n",
         "sounds/AR/voice.vtt: line 1, column 1: a cue list starts with WEBVTT alone on its first line, or WEBVTT "
         "and a space"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // Clears the cue list of the case before, so an empty text really means no file.
        fs::remove(root() / "sounds/AR/voice.vtt", ec);
        if (!c.vtt.empty()) writeText("sounds/AR/voice.vtt", c.vtt);
        const Problems problems = readAndCheck();
        if (c.problem.empty()) {
            for (const Problem& p : problems) ADD_FAILURE() << p.line();
        } else {
            // Stops the test before problems[0] is read from an empty list.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_EQ(problems[0].line(), c.problem);
        }
    }
}

TEST_F(CueListCheck, ACueListThatLeadsOutOfThePackageIsRefused) {
    // The name itself lies inside the package and only the link's target is outside, so looking at
    // the path's text would not find this.
    fs::create_symlink("/etc/hostname", root() / "sounds/AR/voice.vtt");
    const Problems problems = readAndCheck();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line(), "sounds/AR/voice.vtt: cue list leads out of the package folder");
}

TEST_F(CueListCheck, TheSceneIsBuiltWithTheCueListBesideItsClip) {
    writeText("sounds/AR/voice.vtt", twoCues);
    auto registry = std::make_shared<ComponentRegistry>(registry_);
    Problems problems;
    auto package = std::make_shared<ContentPackage>(readPackage(root(), {}, problems));
    ASSERT_TRUE(problems.empty());
    testing_support::TestEngine t;
    registerPackageScenes(*t, package, registry);
    const auto loading = t->scenes().loadSceneAsync("AR");
    // Loading goes on over several frames, so the engine is stepped past loadFrames before the
    // result is read.
    t.step(engine::SceneManager::loadFrames + 1);
    ASSERT_TRUE(loading->isDone && !loading->failed);
    const auto* scene = engine::require(t->scenes().activeScene()).rootObjects()[0]->getComponent<ar::AnnotatedScene>();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->sound, nullptr);
    ASSERT_NE(scene->captions, nullptr);
    EXPECT_EQ(scene->captions->language, "ar");
    ASSERT_EQ(scene->captions->cues.size(), 2u);
    // Times are in milliseconds: 00:02.000 becomes 2000. The outer parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ(scene->captions->cues[1], (package::Cue{2000, 4000, "هنا يولد نهرنا"}));
}

}  // namespace
}  // namespace package
