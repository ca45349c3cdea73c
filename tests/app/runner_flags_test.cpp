// The runner's command line, run as the binary itself: every argument it refuses ends the run
// before it starts, with one line on stderr that quotes the value and states the flag's real
// bounds, and with the one exit status of argument errors; and the outputs of a run that was
// not written whole fail it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_under_xvfb.h"
#include "support/sample_folders.h"
#include "support/files.h"

namespace app_testing {
namespace {

// Kept apart from status 1, which the last test below expects of a run whose log was lost, so the
// status tells a refused command line from a failed run.
constexpr int argumentErrorExit = 2;

// Each case starts the binary afresh and checks its status, stdout and stderr. The number cases
// lie just past a bound or use a form that is not taken: for 1 to 2147483647 these are 0,
// 2147483648, '1e3' and '0x10'; for 10 to 170 degrees, 9.99 is among them.
TEST(RunnerFlags, EachRefusedArgumentIsOneLineAndTheArgumentExit) {
    struct Case {
        std::vector<std::string> arguments;
        // Written as the terminal should show it: an expected \\n is a backslash and an n, while
        // the argument itself holds a real newline.
        std::string line;    // stderr, without its newline
        bool whole = true;   // false: CLI11's own text after the flag, matched as a prefix
    };
    const Case cases[] = {
        {{"--frames", "0"}, "ar-companion: --frames: takes a whole number from 1 to 2147483647, not '0'"},
        {{"--frames", "-1"}, "ar-companion: --frames: takes a whole number from 1 to 2147483647, not '-1'"},
        {{"--frames", "2147483648"}, "ar-companion: --frames: takes a whole number from 1 to 2147483647, not '2147483648'"},
        {{"--frames", "1e3"}, "ar-companion: --frames: takes a whole number from 1 to 2147483647, not '1e3'"},
        {{"--frames", "0x10"}, "ar-companion: --frames: takes a whole number from 1 to 2147483647, not '0x10'"},
        {{"--frames"}, "ar-companion: --frames", false},
        {{"--camera-fov", "nan"}, "ar-companion: --camera-fov: takes degrees from 10 to 170, not 'nan'"},
        {{"--camera-fov", "-inf"}, "ar-companion: --camera-fov: takes degrees from 10 to 170, not '-inf'"},
        {{"--camera-fov", "1e400"}, "ar-companion: --camera-fov: takes degrees from 10 to 170, not '1e400'"},
        {{"--camera-fov", "9.99"}, "ar-companion: --camera-fov: takes degrees from 10 to 170, not '9.99'"},
        {{"--camera", "-1"}, "ar-companion: --camera: takes a whole number from 0 to 2147483647, not '-1'"},
        {{"--config-dir", ""}, "ar-companion: --config-dir: takes a folder, not ''"},
        {{"--content", ""}, "ar-companion: --content: takes a folder, not ''"},
        {{"--check-content", ""}, "ar-companion: --check-content: takes a folder, not ''"},
        {{"--app-version", ""}, "ar-companion: --app-version: takes a version name, not ''"},
        {{"--video", ""}, "ar-companion: --video: takes a file, not ''"},
        {{"--choose", "xx"}, "ar-companion: --choose: takes AR, EN, GE or FR, not 'xx'"},
        // Only language codes take any case.
        {{"--network", "Online"}, "ar-companion: --network: takes auto, online or offline, not 'Online'"},
        {{"--no-such-flag"}, "ar-companion: The following argument was not expected: --no-such-flag"},
        {{"--watch", "--check-content", "x"}, "ar-companion: --check-content excludes --watch"},
        {{"--track-log", "seen.csv"}, "ar-companion: --track-log requires --track-video"},
        {{"--targets", "posters"}, "ar-companion: --targets requires --track-video"},
        {{"--track-video", "clip.mp4", "--printed-width", "0.3"}, "ar-companion: --printed-width requires --targets"},
        {{"--track-video", "clip.mp4", "--targets", "posters", "--printed-width", "0"},
         "ar-companion: --printed-width: takes metres from 0.01 to 10, not '0'"},
        {{"--frames", "30", "--screenshot", "31:x.png"},
         "ar-companion: --screenshot 31:x.png is past the run's last frame, 30"},
        {{"--screenshot", "0:x.png"},
         "ar-companion: --screenshot takes FRAME:FILE.png with a frame from 1 to 2147483647, not '0:x.png'"},
        {{"--headless", "--screenshot", "1:x.png"}, "ar-companion: --screenshot needs the window (drop --headless)"},
        {{"--tap", "@1"}, "ar-companion: --tap: '@1' names nothing before @"},
        {{"--wheel", "nan@1"}, "ar-companion: --wheel: 'nan@1' should read DELTA@SECONDS"},
        {{"--option", "subtitle=yes@1"},
         "ar-companion: --option: 'subtitle=yes@1' should read NAME=true|false@SECONDS, NAME one of subtitle, "
         "navigation, AutoPlay, stationsBar, Audio, ScaleSlider, HeightSlider"},
        {{"--option", "volume=true@1"},
         "ar-companion: --option: 'volume=true@1' should read NAME=true|false@SECONDS, NAME one of subtitle, "
         "navigation, AutoPlay, stationsBar, Audio, ScaleSlider, HeightSlider"},
        {{"--option", "subtitle=true"},
         "ar-companion: --option: 'subtitle=true' needs @SECONDS at its end (a number of seconds, 0 or more)"},
        {{"--aim", "scene-1-1@inf"},
         "ar-companion: --aim: 'scene-1-1@inf' needs @SECONDS at its end (a number of seconds, 0 or more)"},
        // A quoted value that would break the line or drive the terminal is escaped.
        {{"--network", "x\nApp is uptodate"},
         "ar-companion: --network: takes auto, online or offline, not 'x\\nApp is uptodate'"},
        {{"--size", "x\r\nApp"}, "ar-companion: --size: takes WxH, each 16 to 8192, not 'x\\r\\nApp'"},
        {{"--tap", "x\x1b[2J\xc2\x9b" "1m\nApp"},
         "ar-companion: --tap: 'x\\x1b[2J\\u009b1m\\nApp' needs @SECONDS at its end (a number of seconds, 0 or more)"},
        {{"--screenshot", "x\nApp.png"},
         "ar-companion: --screenshot takes FRAME:FILE.png with a frame from 1 to 2147483647, not 'x\\nApp.png'"},
        {{"--no-such-\x1b[2J"}, "ar-companion: The following argument was not expected: --no-such-\\x1b[2J"},
    };
    for (const Case& c : cases) {
        // Each argument is quoted so that an empty one still shows in the trace, as in
        // '--config-dir' ''.
        std::string shown;
        for (const std::string& a : c.arguments) shown += " '" + a + "'";
        SCOPED_TRACE(shown);
        // A refusal comes at once; a value let through would start a run without an end.
        const AppProcess run = runApp(c.arguments, {}, 20.0);
        EXPECT_EQ(run.exitCode, argumentErrorExit) << run.errors;
        EXPECT_EQ(run.out, "");
        // Has to stop on empty text: size() - 1 would wrap round to npos, which is also what find
        // returns, and the one-line check below would pass.
        ASSERT_FALSE(run.errors.empty());
        // The first newline has to be the last character, which rules out both a second line and a
        // line without its end.
        EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
        // Prefix cases have already been held to one line above. rfind from position 0 can match
        // only at the start of the text.
        if (c.whole)
            EXPECT_EQ(run.errors, c.line + "\n");
        else
            EXPECT_EQ(run.errors.rfind(c.line, 0), 0u) << run.errors;
    }
}

// The mixed-case gE has to come out as button 'GE' in the log, which shows that the code was
// accepted and brought to the buttons' own form.
TEST(RunnerFlags, ALanguageCodeTakesAnyCase) {
    testing_support::TempDir dir;
    // The frame count ends the run, so the button has to be pressed within those 200 frames. The
    // config folder lies in the TempDir, away from choices saved by other runs.
    const AppProcess run = runApp({"--headless", "--fixed-delta", "--frames", "200", "--config-dir",
                                   (dir.path() / "config").string(), "--choose", "gE"});
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_NE(run.out.find("Demo: pressing the language button 'GE'."), std::string::npos) << run.out;
}

// On Linux /dev/full opens like a file but fails each write for lack of space. With buffered
// output the loss may show only at a flush, so the runner has to check stdout before it ends; it
// reports on stderr, which still works.
TEST(RunnerFlags, ALogThatCannotBeWrittenFailsTheRun) {
    const AppProcess run = runApp({"--check-content", testing_support::sampleFolders().samplePackage.string()}, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.errors, "ar-companion: the log could not be written whole to stdout\n");
}

}  // namespace
}  // namespace app_testing
