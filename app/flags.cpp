#include "app/flags.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/windowed_host.h"
#include "platform/engine/log_escape.h"

namespace app {

namespace {

// The shortest decimal text that reads back as `value`: 10, 170, 0.5.
std::string plain(double value) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

template <class Number>
bool readWhole(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && at == end;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// CLI11 runs a check before it converts the value, so an option's variable only ever gets a
// value that passed. `oneOf` writes the choice back in its own spelling ("en" becomes "EN"
// with `anyCase`): give it to an option with transform(), since check() hands it a copy.

// A whole number in [lo, hi].
CLI::Validator wholeNumberIn(long long lo, long long hi) {
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            long long value = 0;
            if (readWhole(text, value) && value >= lo && value <= hi) return {};
            return "takes a whole number from " + range + ", not '" + text + "'";
        },
        range);
}

// A finite number in [lo, hi]; `unit` names what it counts ("degrees").
CLI::Validator numberIn(double lo, double hi, const std::string& unit) {
    const std::string range = plain(lo) + " to " + plain(hi);
    return CLI::Validator(
        [lo, hi, range, unit](std::string& text) -> std::string {
            double value = 0;
            // from_chars reads "nan" and "inf" as numbers: only a finite one is taken.
            if (readWhole(text, value) && std::isfinite(value) && value >= lo && value <= hi) return {};
            return "takes " + unit + " from " + range + ", not '" + text + "'";
        },
        range);
}

// One of `choices`; with `anyCase` in any case, written back as the choice is spelt.
CLI::Validator oneOf(std::vector<std::string> choices, bool anyCase = false) {
    std::string list, set;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
        set += (i == 0 ? "{" : ",") + choices[i];
    }
    set += "}";
    return CLI::Validator(
        [choices, anyCase, list](std::string& text) -> std::string {
            for (const std::string& choice : choices) {
                if (text == choice || (anyCase && sameIgnoringCase(text, choice))) {
                    text = choice;
                    return {};
                }
            }
            return "takes " + list + ", not '" + text + "'";
        },
        set);
}

// Any text but the empty one; `what` names what the flag takes ("a folder").
CLI::Validator nonEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? "takes " + what + ", not ''" : ""; }, "");
}

// The script flags, in the order --help lists them: each adds steps of one kind, from texts
// that the runner reads after the content check (parseScriptStep); repeatable.
struct StepFlag {
    const char* name;
    ScriptStep::Kind kind;
    const char* help;
};
constexpr StepFlag stepFlags[] = {
    {"--track", ScriptStep::Kind::track, "Script: set a target's status, NAME:STATUS@SECONDS (STATUS 0-4 or no-pose, "
                                         "limited, detected, tracked, extended); repeatable"},
    {"--aim", ScriptStep::Kind::aim, "Script: turn ARCamera to look at a scene or target, NAME@SECONDS (none: past "
                                     "every target); repeatable"},
    {"--tap", ScriptStep::Kind::tap, "Script: tap the centre of an object's colliders, NAME@SECONDS, or a pixel, "
                                     "X,Y@SECONDS (origin top-left); repeatable"},
    {"--press", ScriptStep::Kind::press, "Script: press the active UI button of that object name, NAME@SECONDS; repeatable"},
    {"--option", ScriptStep::Kind::option, "Script: switch an option of the settings page as a click on it does, "
                                           "NAME=true|false@SECONDS; repeatable"},
    {"--experience", ScriptStep::Kind::experience, "Script: choose the guided tour or free exploration as the "
                                                   "side menu does, guided|free@SECONDS; repeatable"},
    {"--mode", ScriptStep::Kind::mode, "Script: switch the book without the camera on (book) or off (ar) as the "
                                       "side menu does, ar|book@SECONDS; repeatable"},
    {"--drag", ScriptStep::Kind::drag, "Script: drag one finger over 10 frames, X1,Y1:X2,Y2@SECONDS (origin top-left); repeatable"},
    {"--pinch", ScriptStep::Kind::pinch, "Script: move two fingers from A1 and B1 to A2 and B2 over 10 frames, "
                                         "A1,B1:A2,B2@SECONDS, each point X/Y (origin top-left); repeatable"},
    {"--double-tap", ScriptStep::Kind::doubleTap, "Script: double-tap a pixel, X,Y@SECONDS (origin top-left); repeatable"},
    {"--wheel", ScriptStep::Kind::wheel, "Script: turn the mouse wheel, DELTA@SECONDS (> 0 away from the user); repeatable"},
};

// The camera-tracking flags: where frames come from (--camera N, --video FILE), the camera's
// view (--camera-fov DEG), and the evaluation mode (--track-video FILE --track-log OUT.csv, and
// --targets DIR --printed-width M for a folder of posters).
void addTrackingFlags(CLI::App& cli, TrackingFlags& flags) {
    cli.add_option("--camera", flags.camera, "Find the printed targets in this camera device's frames")
        ->check(wholeNumberIn(0, std::numeric_limits<int>::max()));
    cli.add_option("--video", flags.video, "Find the printed targets in this video file's frames")->check(nonEmpty("a file"));
    cli.add_option("--camera-fov", flags.cameraFov, "The camera's horizontal field of view in degrees (default 60)")
        ->check(numberIn(10.0, 170.0, "degrees"));
    CLI::Option* evaluation =
        cli.add_option("--track-video", flags.trackVideo, "Evaluation: track every frame of this video, print ms per frame, exit")
            ->check(nonEmpty("a file"));
    // The poster folder and its width serve the evaluation alone: the app's own targets are the
    // package's, so asked for without it they would silently change nothing.
    CLI::Option* posters =
        cli.add_option("--targets", flags.targetsDir,
                       "Evaluation: look for every PNG and JPEG picture in this folder, each a target named after its "
                       "file, instead of the package's targets")
            ->check(nonEmpty("a folder"))
            ->needs(evaluation);
    cli.add_option("--printed-width", flags.printedWidth,
                   "Evaluation: the printed width in metres of every picture of --targets (default 0.21)")
        ->check(numberIn(0.01, 10.0, "metres"))
        ->needs(posters);
    // A track log is written by the evaluation alone; asked for without it, it would silently
    // never be written.
    cli.add_option("--track-log", flags.trackLog, "Evaluation: write what was seen in each frame to this CSV file")
        ->check(nonEmpty("a file"))
        ->needs(evaluation);
}

}  // namespace

const char* stepFlagName(ScriptStep::Kind kind) {
    for (const StepFlag& step : stepFlags)
        if (step.kind == kind) return step.name;
    return "a script flag";
}

int argumentError(const std::string& message) {
    std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(message).c_str());
    return argumentErrorExit;
}

std::optional<int> parseFlags(int argc, char** argv, RunFlags& flags) {
    CLI::App cli{"ar-companion: an augmented-reality companion for printed image targets"};
    cli.add_flag("--headless", flags.headless, "Run without a window; every frame takes exactly the paced frame time");
    cli.footer("Exit status: 0 when the run ended well, 1 when it failed (a broken package, no window, an output "
               "file not written whole), " + std::to_string(argumentErrorExit) + " for an argument error.");
    cli.add_option("--frames", flags.frames, "Stop after N frames (saving the settings)")
        ->check(wholeNumberIn(1, maxFrame));
    cli.add_option("--config-dir", flags.configDir, "Folder of settings.json (default: $XDG_CONFIG_HOME/ar-companion)")
        ->check(nonEmpty("a folder"));
    cli.add_option("--version-url", flags.content.versionUrl, "Address of the version file (default: the sample file)")
        ->check(nonEmpty("an address"));
    cli.add_option("--app-version", flags.appVersion, "Use this version name instead of the build's")
        ->check(nonEmpty("a version name"));
    cli.add_option("--network", flags.content.network, "Network reachability: auto, online or offline")
        ->transform(oneOf({"auto", "online", "offline"}));
    cli.add_option("--camera-permission", flags.content.cameraPermission,
                   "Desktop camera permission: granted, denied, prompt-grant or prompt-deny")
        ->transform(oneOf({"granted", "denied", "prompt-grant", "prompt-deny"}));
    cli.add_option("--choose", flags.choose, "Demo: press this language's button (AR, EN, GE, FR, in any case) on the "
                                             "language page")
        ->transform(oneOf({"AR", "EN", "GE", "FR"}, true));
    for (const StepFlag& step : stepFlags)
        cli.add_option(step.name, flags.stepTexts[step.kind], step.help)
            ->expected(1)
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--demo", flags.demo, "A built-in script: tour")->transform(oneOf({"tour"}));
    cli.add_option("--installed", flags.installed, "Packages installed on the simulated phone, PKG,... (launchable from the menu)")
        ->delimiter(',');
    cli.add_flag("--dev-environment", flags.developmentEnvironment,
                 "Run as in the development environment (the menu launches no other app)");
    cli.add_option("--check-content", flags.checkContent, "Check the content package in DIR, print every problem, and exit")
        ->check(nonEmpty("a folder"));
    cli.add_option("--content", flags.contentDir, "Run on the content package in DIR (default: the sample package)")
        ->check(nonEmpty("a folder"));
    cli.add_flag("--watch", flags.watch, "Watch the content package while the app runs: a changed package that passes the "
                                         "check takes effect at the next load of each scene, a broken one is reported")
        ->excludes("--check-content");
    addTrackingFlags(cli, flags.tracking);
    cli.add_option("--dump-ui", flags.uiDumps, "Write the UI tree as the window draws it at frame FRAME, as JSON: every "
                                               "element's path, screen rectangle, kind, and a label's text, colour and "
                                               "ink, FRAME:FILE.json; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--screenshot", flags.screenshots, "Write what the window shows at frame FRAME (the first is 1), "
                                                      "FRAME:FILE.png; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_flag("--draw-captured-only", flags.drawCapturedOnly,
                 "Draw only the frames that --screenshot or --dump-ui capture; the window shows nothing between them");
    cli.add_flag("--fixed-delta", flags.fixedDelta, "Advance every frame by exactly the paced frame time, without waiting");
    cli.add_option_function<std::string>("--size", [&flags](const std::string& v) {
        if (!parseWindowSize(v, flags.window.width, flags.window.height))
            throw CLI::ValidationError("--size", "takes WxH, each 16 to 8192, not '" + v + "'");
    }, "The window's size, WxH (default 1280x720)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is the one "error" that ends well; every other one, CLI11's own included, is an
        // argument error with one line and one status.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
        return argumentError(e.what());
    }
    return std::nullopt;
}

}  // namespace app
