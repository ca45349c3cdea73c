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

#include "content/content.h"
#include "content/content_files.h"
#include "content/demo_script.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/desktop_host.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine.h"
#include "platform/engine/input.h"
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
    cli.add_option("--frames", frames, "Stop after N frames (saving the settings)")->check(CLI::PositiveNumber);
    cli.add_option("--config-dir", configDir, "Folder of settings.json (default: $XDG_CONFIG_HOME/ar-companion)");
    cli.add_option("--version-url", options.versionUrl, "Address of the version file (default: the sample file)");
    cli.add_option("--app-version", appVersion, "Use this version name instead of the build's");
    cli.add_option("--network", options.network, "Network reachability: auto, online or offline")
        ->check(CLI::IsMember({"auto", "online", "offline"}));
    cli.add_option("--camera-permission", options.cameraPermission,
                   "Desktop camera permission: granted, denied, prompt-grant or prompt-deny")
        ->check(CLI::IsMember({"granted", "denied", "prompt-grant", "prompt-deny"}));
    cli.add_option("--choose", choose, "Demo: press this language's button (AR, EN, GE, FR) on the language page")
        ->check(CLI::IsMember({"AR", "EN", "GE", "FR"}));
    std::vector<std::string> trackSteps, aimSteps, tapSteps;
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
    cli.add_option("--demo", demo, "A built-in script: tour")->check(CLI::IsMember({"tour"}));
    std::vector<std::string> installed;
    bool developmentEnvironment = false;
    cli.add_option("--installed", installed, "Packages installed on the simulated phone, PKG,... (launchable from the menu)")
        ->delimiter(',');
    cli.add_flag("--dev-environment", developmentEnvironment,
                 "Run as in the development environment (the menu launches no other app)");
    std::string checkContent;
    std::string contentDir = content::samplePackageDirectory().string();
    cli.add_option("--check-content", checkContent, "Check the content package in DIR, print every problem, and exit");
    cli.add_option("--content", contentDir, "Run on the content package in DIR (default: the sample package)");
    CLI11_PARSE(cli, argc, argv);
    // A package with problems is never run: each problem is one line on stderr, and the exit
    // status is 1.
    {
        package::Problems problems;
        const bool checkOnly = !checkContent.empty();
        options.package = content::openContentPackage(checkOnly ? checkContent : contentDir, problems);
        for (const package::Problem& p : problems) std::fprintf(stderr, "ar-companion: %s\n", p.line().c_str());
        if (!problems.empty()) return 1;
        if (checkOnly) {
            std::printf("%s %s: no problems\n", options.package->name.c_str(), options.package->version.c_str());
            return 0;
        }
    }
    if (!choose.empty()) options.chooseLanguage = choose;
    if (demo == "tour" && !options.chooseLanguage) options.chooseLanguage = "EN";

    content::DemoScriptSetup script;
    script.tour = demo == "tour";
    const std::pair<std::vector<std::string>*, content::ScriptStep::Kind> flagKinds[] = {
        {&trackSteps, content::ScriptStep::Kind::track},
        {&aimSteps, content::ScriptStep::Kind::aim},
        {&tapSteps, content::ScriptStep::Kind::tap},
        {&pressSteps, content::ScriptStep::Kind::press}};
    for (const auto& [texts, kind] : flagKinds) {
        for (const std::string& text : *texts) {
            std::string error;
            std::optional<content::ScriptStep> step = content::parseScriptStep(kind, text, error);
            if (!step) {
                std::fprintf(stderr, "ar-companion: %s\n", error.c_str());
                return 2;
            }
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
    engine::DesktopAppHost app(bootLog, headless);
    engine::SystemRandom random;
    engine::HostServices host;
    host.log = &sink;
    host.app = &app;
    host.random = &random;
    host.configDir = configDir.empty() ? defaultConfigDir() : std::filesystem::path(configDir);
    if (options.appVersion) host.facts.versionName = *options.appVersion;
    host.facts.developmentEnvironment = developmentEnvironment;

    // Declared before the engine: the gate's requests may outlive any scene, not the client.
    engine::CurlHttpClient http;
    options.http = &http;
    engine::Engine eng(std::move(host));
    // The desktop stands in for the phone: a simulated permission prompt and Java activity.
    engine::installSimulatedAndroid(eng, engine::permissionOptionsForFlag(options.cameraPermission),
                                    std::set<std::string>(installed.begin(), installed.end()));
    // Without a window, input comes from the demo script alone; the input phase still runs
    // every frame.
    engine::ScriptedInputSource scriptedInput;
    engine::InputModule input(scriptedInput);
    engine::InputModule::attach(eng, input);
    // Targets are found and lost as the script says.
    engine::SimulatedTrackingSource simulatedTracking;
    engine::TrackingModule tracking(simulatedTracking);
    engine::TrackingModule::attach(eng, tracking);
    script.input = &scriptedInput;
    script.tracking = &simulatedTracking;
    if (script.tour || !script.steps.empty()) content::startDemoScript(eng, std::move(script));
    content::registerSampleContent(eng, options);
    eng.loadSceneAsync(content::firstSceneName);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        if (stopSignal || eng.quitRequested()) break;
        // Frames are paced in real time by the target frame rate and vertical sync count, so
        // that outside work (an HTTP request, a permission prompt) has its real time to finish.
        // A headless run steps each frame with exactly the paced delta.
        const double paced = eng.pacedFrameSeconds();
        if (paced > 0) std::this_thread::sleep_until(last + std::chrono::duration<double>(paced));
        const auto now = Clock::now();
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (headless) delta = static_cast<float>(paced > 0 ? paced : 1.0 / 60.0);
        eng.step(delta);
    }
    if (!eng.quitRequested()) eng.quit();
    return 0;
}
