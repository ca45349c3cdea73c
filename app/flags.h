// The runner's command line: every flag, read by parseFlags into RunFlags, and the one exit
// status of every argument error. CLI11 stays inside flags.cpp.
//
// Each flag's value is checked as it is read: the whole value, or a refusal with one short
// message that quotes the value and says what the flag takes, its bounds in plain numbers:
// "--frames: takes a whole number from 1 to 2147483647, not '0'". A number is read in plain
// decimal only (no hex, no sign where none is allowed), so NaN, infinities and values beyond
// the bounds never pass; a text flag whose empty value would mean "the default" refuses the
// empty value instead, so an empty field below is a flag not given. How values go together
// (a screenshot against --frames and the window) and the script steps' text are read by the
// runner after the content check, from the texts kept here.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/demo_script.h"
#include "app/tracking_flags.h"
#include "content/content.h"
#include "platform/backends/desktop/window/desktop_window.h"

namespace app {

// The exit status of every argument error: a flag the runner does not know, a value it
// refuses, flags that do not go together. 0 is a run that ended well, 1 a run that failed
// (a broken package, no window, an output file not written whole).
inline constexpr int argumentErrorExit = 2;

// The largest frame a flag names (--frames, a screenshot's frame): past it a number is refused,
// never wrapped.
inline constexpr long long maxFrame = 2147483647;

// Writes "ar-companion: <message>" to stderr and returns argumentErrorExit. The message quotes
// the values given, so it is escaped here, once, as a whole: pass it unescaped.
int argumentError(const std::string& message);

struct RunFlags {
    bool headless = false;
    long frames = -1;  // -1: until the app quits
    std::string configDir;
    // The run's choices for the content: --version-url, --network, --camera-permission.
    content::ContentOptions content;
    std::string choose;
    std::string appVersion;
    // The texts of the script flags (stepFlagName), one list per kind of step, the kinds in
    // their order; each text as given.
    std::map<ScriptStep::Kind, std::vector<std::string>> stepTexts;
    std::string demo;
    std::vector<std::string> installed;
    bool developmentEnvironment = false;
    std::string checkContent;
    std::string contentDir;  // empty: the sample package
    bool watch = false;
    TrackingFlags tracking;
    std::vector<std::string> screenshots;  // FRAME:FILE.png, each as given
    std::vector<std::string> uiDumps;      // FRAME:FILE.json, each as given
    bool drawCapturedOnly = false;         // draw only the frames of a screenshot or a UI dump
    bool fixedDelta = false;
    engine::WindowOptions window;
};

// The flag that adds script steps of `kind`: "--track" for ScriptStep::Kind::track.
[[nodiscard]] const char* stepFlagName(ScriptStep::Kind kind);

// Reads the command line into `flags`. nullopt when the run goes on; otherwise the exit status
// of a run that ends here: 0 after --help has been printed, argumentErrorExit after one line on
// stderr.
[[nodiscard]] std::optional<int> parseFlags(int argc, char** argv, RunFlags& flags);

}  // namespace app
