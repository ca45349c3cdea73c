// ar-companion: runs the app's frame loop over the sample content and prints its log.
//
// The loop ends after --frames N frames, when the app asks to quit, or on SIGINT/SIGTERM;
// every one of these ends through Engine::quit, which saves the settings first.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <tuple>

#include "app/flag_checks.h"
#include "app/tracking_flags.h"
#include "app/windowed_host.h"
#include "content/content.h"
#include "content/content_files.h"
#include "content/content_tables.h"
#include "content/demo_script.h"
#include "package/package_watch.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/desktop_host.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/log_escape.h"
#include "platform/tracking.h"
#include "platform/tracking/simulated_tracking_source.h"

namespace {

volatile std::sig_atomic_t stopSignal = 0;
void onStopSignal(int) { stopSignal = 1; }

std::filesystem::path defaultConfigDir() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "ar-companion";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".config" / "ar-companion";
    return std::filesystem::current_path() / ".ar-companion";
}

// The log goes to stdout a line at a time; a line that could not be written (a full disk, say)
// fails the run, as every output of the run that was not written whole does.
int withLogWritten(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "ar-companion: the log could not be written whole to stdout\n");
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"ar-companion: an augmented-reality companion for printed image targets"};
    bool headless = false;
    long frames = -1;
    std::string configDir;
    content::ContentOptions options;
    std::string choose;
    std::string appVersion;
    cli.add_flag("--headless", headless, "Run without a window; every frame takes exactly the paced frame time");
    cli.footer("Exit status: 0 when the run ended well, 1 when it failed (a broken package, no window, an output "
               "file not written whole), " + std::to_string(app::argumentErrorExit) + " for an argument error.");
    cli.add_option("--frames", frames, "Stop after N frames (saving the settings)")
        ->check(app::wholeNumberIn(1, app::maxFrame));
    cli.add_option("--config-dir", configDir, "Folder of settings.json (default: $XDG_CONFIG_HOME/ar-companion)")
        ->check(app::nonEmpty("a folder"));
    cli.add_option("--version-url", options.versionUrl, "Address of the version file (default: the sample file)")
        ->check(app::nonEmpty("an address"));
    cli.add_option("--app-version", appVersion, "Use this version name instead of the build's")
        ->check(app::nonEmpty("a version name"));
    cli.add_option("--network", options.network, "Network reachability: auto, online or offline")
        ->transform(app::oneOf({"auto", "online", "offline"}));
    cli.add_option("--camera-permission", options.cameraPermission,
                   "Desktop camera permission: granted, denied, prompt-grant or prompt-deny")
        ->transform(app::oneOf({"granted", "denied", "prompt-grant", "prompt-deny"}));
    cli.add_option("--choose", choose, "Demo: press this language's button (AR, EN, GE, FR, in any case) on the "
                                       "language page")
        ->transform(app::oneOf({"AR", "EN", "GE", "FR"}, true));
    std::vector<std::string> trackSteps, aimSteps, tapSteps, dragSteps, pinchSteps, doubleTapSteps, wheelSteps;
    std::string demo;
    cli.add_option("--track", trackSteps, "Script: set a target's status, NAME:STATUS@SECONDS (STATUS 0-4 or no-pose, "
                                          "limited, detected, tracked, extended); repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--aim", aimSteps, "Script: turn ARCamera to look at a scene or target, NAME@SECONDS (none: past "
                                      "every target); repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--tap", tapSteps, "Script: tap the centre of an object's colliders, NAME@SECONDS, or a pixel, "
                                      "X,Y@SECONDS (origin top-left); repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    std::vector<std::string> pressSteps;
    cli.add_option("--press", pressSteps, "Script: press the active UI button of that object name, NAME@SECONDS; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    std::vector<std::string> optionSteps;
    cli.add_option("--option", optionSteps, "Script: switch an option of the settings page as a click on it does, "
                                            "NAME=true|false@SECONDS; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    std::vector<std::string> experienceSteps;
    cli.add_option("--experience", experienceSteps, "Script: choose the guided tour or free exploration as the "
                                                    "side menu does, guided|free@SECONDS; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    std::vector<std::string> modeSteps;
    cli.add_option("--mode", modeSteps, "Script: switch the book without the camera on (book) or off (ar) as the "
                                        "side menu does, ar|book@SECONDS; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    const std::tuple<const char*, std::vector<std::string>*, const char*> navigatorFlags[] = {
        {"--drag", &dragSteps, "Script: drag one finger over 10 frames, X1,Y1:X2,Y2@SECONDS (origin top-left); repeatable"},
        {"--pinch", &pinchSteps, "Script: move two fingers from A1 and B1 to A2 and B2 over 10 frames, "
                                 "A1,B1:A2,B2@SECONDS, each point X/Y (origin top-left); repeatable"},
        {"--double-tap", &doubleTapSteps, "Script: double-tap a pixel, X,Y@SECONDS (origin top-left); repeatable"},
        {"--wheel", &wheelSteps, "Script: turn the mouse wheel, DELTA@SECONDS (> 0 away from the user); repeatable"}};
    for (const auto& [flag, texts, help] : navigatorFlags)
        cli.add_option(flag, *texts, help)->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_option("--demo", demo, "A built-in script: tour")->transform(app::oneOf({"tour"}));
    std::vector<std::string> installed;
    bool developmentEnvironment = false;
    cli.add_option("--installed", installed, "Packages installed on the simulated phone, PKG,... (launchable from the menu)")
        ->delimiter(',');
    cli.add_flag("--dev-environment", developmentEnvironment,
                 "Run as in the development environment (the menu launches no other app)");
    std::string checkContent;
    std::string contentDir = content::samplePackageDirectory().string();
    cli.add_option("--check-content", checkContent, "Check the content package in DIR, print every problem, and exit")
        ->check(app::nonEmpty("a folder"));
    cli.add_option("--content", contentDir, "Run on the content package in DIR (default: the sample package)")
        ->check(app::nonEmpty("a folder"));
    bool watch = false;
    cli.add_flag("--watch", watch, "Watch the content package while the app runs: a changed package that passes the "
                                   "check takes effect at the next load of each scene, a broken one is reported")
        ->excludes("--check-content");
    TrackingFlags trackingFlags;
    trackingFlags.addTo(cli);
    std::vector<std::string> screenshotFlags;
    bool fixedDelta = false;
    engine::WindowOptions windowOptions;
    cli.add_option("--screenshot", screenshotFlags, "Write what the window shows at frame FRAME (the first is 1), "
                                                    "FRAME:FILE.png; repeatable")
        ->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    cli.add_flag("--fixed-delta", fixedDelta, "Advance every frame by exactly the paced frame time, without waiting");
    cli.add_option_function<std::string>("--size", [&](const std::string& v) {
        if (!app::parseWindowSize(v, windowOptions.width, windowOptions.height))
            throw CLI::ValidationError("--size", "takes WxH, each 16 to 8192, not '" + v + "'");
    }, "The window's size, WxH (default 1280x720)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help is the one "error" that ends well; every other one, CLI11's own included, is an
        // argument error with one line and one status.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return cli.exit(e);
        return app::argumentError(e.what());
    }
    // A package with problems is never run: each problem is one line on stderr, and the exit
    // status is 1. A watched folder is looked at before it is read, so that a change during
    // the read is seen by the watch.
    std::optional<package::FolderSnapshot> watched;
    {
        package::Problems problems;
        const bool checkOnly = !checkContent.empty();
        if (watch) watched = package::snapshotFolder(contentDir);
        options.package = content::openContentPackage(checkOnly ? checkContent : contentDir, problems);
        for (const package::Problem& p : problems) std::fprintf(stderr, "ar-companion: %s\n", p.line().c_str());
        if (!problems.empty()) return 1;
        // What the package holds that is ignored (an optional extension of a model) passes the
        // check, with a line each.
        for (const package::Problem& w : options.package->models->warnings())
            std::fprintf(stderr, "ar-companion: warning: %s\n", w.line().c_str());
        if (checkOnly) {
            std::printf("%s %s: no problems\n", engine::escapeForLog(options.package->name).c_str(),
                        engine::escapeForLog(options.package->version).c_str());
            return withLogWritten(0);
        }
    }
    std::vector<app::Screenshot> screenshots;
    for (const std::string& text : screenshotFlags) {
        std::string error;
        auto shot = app::parseScreenshot(text, error);
        if (!shot) return app::argumentError(error);
        if (headless) return app::argumentError("--screenshot needs the window (drop --headless)");
        // A run of N frames never shows a later one: the picture would silently not be taken.
        if (frames > 0 && shot->frame > static_cast<std::uint64_t>(frames))
            return app::argumentError("--screenshot " + text + " is past the run's last frame, " + std::to_string(frames));
        screenshots.push_back(*shot);
    }
    if (!choose.empty()) options.chooseLanguage = choose;
    if (demo == "tour" && !options.chooseLanguage) options.chooseLanguage = "EN";

    content::DemoScriptSetup script;
    script.tour = demo == "tour";
    const std::tuple<const char*, std::vector<std::string>*, content::ScriptStep::Kind> flagKinds[] = {
        {"--track", &trackSteps, content::ScriptStep::Kind::track},
        {"--aim", &aimSteps, content::ScriptStep::Kind::aim},
        {"--tap", &tapSteps, content::ScriptStep::Kind::tap},
        {"--press", &pressSteps, content::ScriptStep::Kind::press},
        {"--drag", &dragSteps, content::ScriptStep::Kind::drag},
        {"--pinch", &pinchSteps, content::ScriptStep::Kind::pinch},
        {"--double-tap", &doubleTapSteps, content::ScriptStep::Kind::doubleTap},
        {"--wheel", &wheelSteps, content::ScriptStep::Kind::wheel},
        {"--option", &optionSteps, content::ScriptStep::Kind::option},
        {"--experience", &experienceSteps, content::ScriptStep::Kind::experience},
        {"--mode", &modeSteps, content::ScriptStep::Kind::mode}};
    for (const auto& [flag, texts, kind] : flagKinds) {
        for (const std::string& text : *texts) {
            std::string error;
            std::optional<content::ScriptStep> step = content::parseScriptStep(kind, text, error);
            if (!step) return app::argumentError(std::string(flag) + ": " + error);
            script.steps.push_back(*step);
        }
    }
    // Steps of one time take effect in the order given, whatever their kind.
    std::stable_sort(script.steps.begin(), script.steps.end(),
                     [](const content::ScriptStep& a, const content::ScriptStep& b) { return a.at < b.at; });
    if (!appVersion.empty()) options.appVersion = appVersion;

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    engine::StdoutLogSink sink;
    engine::Log bootLog(&sink);
    if (trackingFlags.evaluating()) return withLogWritten(runTrackVideo(trackingFlags, *options.package, bootLog));
    engine::DesktopAppHost app(bootLog, headless);
    engine::SystemRandom random;
    engine::HostServices host;
    host.log = &sink;
    host.app = &app;
    host.random = &random;
    host.configDir = configDir.empty() ? defaultConfigDir() : std::filesystem::path(configDir);
    if (options.appVersion) host.facts.versionName = *options.appVersion;
    host.facts.developmentEnvironment = developmentEnvironment;
    // Without --headless the app runs in a window, with sound; the input script drives it too.
    engine::ScriptedInputSource scriptedInput;
    std::unique_ptr<app::WindowedHost> window;
    if (!headless) {
        std::string error;
        window = app::WindowedHost::open(windowOptions, scriptedInput, bootLog, error);
        if (!window) {
            std::fprintf(stderr, "ar-companion: cannot open the window (%s); run with --headless\n",
                         engine::escapeForLog(error).c_str());
            return 1;
        }
        window->describe(host.facts);
        host.audio = window->audio();
    }

    // Declared before the engine: the gate's requests may outlive any scene, not the client.
    engine::CurlHttpClient http;
    options.http = &http;
    engine::Engine eng(std::move(host));
    // The desktop stands in for the phone: a simulated permission prompt and Java activity.
    engine::installSimulatedAndroid(eng, engine::permissionOptionsForFlag(options.cameraPermission),
                                    std::set<std::string>(installed.begin(), installed.end()));
    // Without a window, input comes from the demo script alone; the input phase still runs
    // every frame.
    engine::InputModule input(window ? window->inputSource() : scriptedInput);
    engine::InputModule::attach(eng, input);
    // Targets are found in camera frames when asked for, otherwise as the script says.
    engine::SimulatedTrackingSource simulatedTracking;
    const std::unique_ptr<engine::TrackingSource> cameraTracking = openCameraTracking(trackingFlags, bootLog);
    engine::TrackingModule tracking(cameraTracking ? *cameraTracking : simulatedTracking);
    engine::TrackingModule::attach(eng, tracking);
    script.input = &scriptedInput;
    script.tracking = &simulatedTracking;
    if (script.tour || !script.steps.empty()) content::startDemoScript(eng, std::move(script));
    // The package's scenes read it through one source, which the watch replaces.
    const auto packageSource = std::make_shared<package::PackageSource>(options.package);
    options.packageSource = packageSource;
    content::registerSampleContent(eng, options);
    if (watch) {
        package::startPackageWatch(eng, {packageSource, content::contentRegistry(), contentDir,
                                         [contentDir](package::Problems& problems) {
                                             return content::openContentPackage(contentDir, problems);
                                         },
                                         0.5f, std::move(watched)});
    }
    if (window) window->attach(eng, simulatedTracking, std::move(screenshots));
    eng.loadSceneAsync(content::firstSceneName);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (stopSignal || eng.quitRequested() || (window && !window->beginFrame(eng))) break;
        // Frames are paced in real time by the target frame rate and vertical sync count, so
        // that outside work (an HTTP request, a permission prompt) has its real time to finish.
        // A headless run steps each frame with exactly the paced delta.
        const double paced = eng.pacedFrameSeconds();
        if (paced > 0 && !fixedDelta) std::this_thread::sleep_until(last + std::chrono::duration<double>(paced));
        const auto now = Clock::now();
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (headless || fixedDelta) delta = static_cast<float>(paced > 0 ? paced : 1.0 / 60.0);
        eng.step(delta);
        if (window) window->endFrame(eng);
    }
    if (!eng.quitRequested()) eng.quit();
    int status = 0;
    for (const std::string& failure : window ? window->screenshotFailures(eng.frameCount()) : std::vector<std::string>()) {
        std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(failure).c_str());
        status = 1;
    }
    return withLogWritten(status);
}
