// ar-companion: runs the app's frame loop over the sample content and prints its log.
//
// A run is four steps, in this order: parse the flags, check what they name (the content
// package first, then the screenshots and the script's steps), wire the hosts, the engine and
// the content together, and loop over the frames. The loop ends after --frames N frames, when
// the app asks to quit, or on SIGINT/SIGTERM; every one of these ends through Engine::quit,
// which saves the settings first.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>
#include <tuple>

#include "app/build_folders.h"
#include "app/cache_folder.h"
#include "app/demo_script.h"
#include "app/flags.h"
#include "app/target_pictures.h"
#include "app/target_scores.h"
#include "app/tracking_flags.h"
#include "app/windowed_host.h"
#include "content/content.h"
#include "content/content_files.h"
#include "content/content_tables.h"
#include "package/check_memo.h"
#include "package/package_caps.h"
#include "package/package_watch.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/desktop_host.h"
#include "platform/backends/desktop/headless_host.h"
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

// The checker a remembered check is of: this build of the app, named by its version and its
// program file's size and time, so that a rebuilt app (new tables, new rules) checks anew.
std::string checkerName() {
    std::string name = std::string("ar-companion ") + ARC_VERSION_NAME;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::uintmax_t size = std::filesystem::file_size(program, ec);
    const auto written = std::filesystem::last_write_time(program, ec);
    // A program that cannot tell its own file never meets the memory of an earlier run.
    if (ec) return name + " of unknown build, run " + std::to_string(::getpid());
    return name + " " + std::to_string(size) + " " + std::to_string(written.time_since_epoch().count());
}

// What the check found the run to be: the build's folders, the content's options with the
// package it runs on, the package's folder and, for a watched one, what it held before it was
// read, the screenshots to take and the script.
struct CheckedRun {
    app::BuildFolders folders;
    content::ContentOptions options;
    std::filesystem::path contentDir;
    std::optional<package::FolderSnapshot> watched;
    std::vector<app::Screenshot> screenshots;
    std::vector<app::Screenshot> uiDumps;
    app::DemoScriptSetup script;

    // The package's target pictures, which the renderer draws and the camera tracker finds.
    [[nodiscard]] std::filesystem::path targetsFolder() const { return contentDir / "targets"; }
};

// Checks what the flags name; nullopt when the run goes on, else its exit status. A package
// with problems is never run: each problem is one line on stderr, and the exit status is 1. A
// watched folder is looked at before it is read, so that a change during the read is seen by
// the watch. With --check-content the run ends after the package's check, the decoding of every
// target picture and the score of each (target_scores.h).
std::optional<int> check(const app::RunFlags& flags, CheckedRun& run) {
    run.folders = app::buildFolders();
    run.options = flags.content;
    run.options.folders = run.folders.content;
    run.contentDir = flags.contentDir.empty() ? run.folders.content.samplePackage : std::filesystem::path(flags.contentDir);
    {
        package::Problems problems;
        const bool checkOnly = !flags.checkContent.empty();
        if (flags.watch) run.watched = package::snapshotFolder(run.contentDir);
        const std::filesystem::path checked = checkOnly ? std::filesystem::path(flags.checkContent) : run.contentDir;
        package::Problems warnings;
        if (const std::filesystem::path cache = package::userCacheFolder(); !cache.empty()) {
            package::CheckMemo memo(cache / "check", checkerName(),
                                    content::checkedFolders(checked, run.folders.content));
            run.options.package = content::openContentPackage(checked, run.folders.content, memo, problems, warnings);
        } else {
            run.options.package = content::openContentPackage(checked, run.folders.content, problems);
            if (run.options.package) warnings = run.options.package->models->warnings();
        }
        for (const package::Problem& p : problems) std::fprintf(stderr, "ar-companion: %s\n", p.line().c_str());
        if (!problems.empty()) return 1;
        // What the package holds that is ignored (an optional extension of a model) passes the
        // check, with a line each.
        for (const package::Problem& w : warnings) std::fprintf(stderr, "ar-companion: warning: %s\n", w.line().c_str());
        if (checkOnly) {
            // Only the check decodes every target picture: a run reads each when it needs it.
            const package::Problems undecoded = app::undecodedPictures(*run.options.package);
            for (const package::Problem& p : undecoded) std::fprintf(stderr, "ar-companion: %s\n", p.line().c_str());
            if (!undecoded.empty()) return 1;
            app::printTargetScores(*run.options.package, app::trackingCacheFolder());
            std::printf("%s %s: no problems\n", engine::escapeForLog(run.options.package->name).c_str(),
                        engine::escapeForLog(run.options.package->version).c_str());
            return withLogWritten(0);
        }
    }
    for (const std::string& text : flags.screenshots) {
        std::string error;
        auto shot = app::parseScreenshot(text, error);
        if (!shot) return app::argumentError(error);
        if (flags.headless) return app::argumentError("--screenshot needs the window (drop --headless)");
        // A run of N frames never shows a later one: the picture would silently not be taken.
        if (flags.frames > 0 && shot->frame > static_cast<std::uint64_t>(flags.frames))
            return app::argumentError("--screenshot " + text + " is past the run's last frame, " +
                                      std::to_string(flags.frames));
        run.screenshots.push_back(*shot);
    }
    for (const std::string& text : flags.uiDumps) {
        std::string error;
        auto dump = app::parseScreenshot(text, error);
        if (!dump) return app::argumentError("--dump-ui takes FRAME:FILE.json" + error.substr(error.find(" with")));
        if (flags.headless) return app::argumentError("--dump-ui needs the window (drop --headless)");
        if (flags.frames > 0 && dump->frame > static_cast<std::uint64_t>(flags.frames))
            return app::argumentError("--dump-ui " + text + " is past the run's last frame, " +
                                      std::to_string(flags.frames));
        run.uiDumps.push_back(*dump);
    }
    if (!flags.choose.empty()) run.options.chooseLanguage = flags.choose;
    if (flags.demo == "tour" && !run.options.chooseLanguage) run.options.chooseLanguage = "EN";

    run.script.tour = flags.demo == "tour";
    for (const auto& [kind, texts] : flags.stepTexts) {
        for (const std::string& text : texts) {
            std::string error;
            std::optional<app::ScriptStep> step = app::parseScriptStep(kind, text, error);
            if (!step) return app::argumentError(std::string(app::stepFlagName(kind)) + ": " + error);
            run.script.steps.push_back(*step);
        }
    }
    // Steps of one time take effect kind by kind, in the order of the kinds, and those of one
    // kind in the order given.
    std::stable_sort(run.script.steps.begin(), run.script.steps.end(),
                     [](const app::ScriptStep& a, const app::ScriptStep& b) { return a.at < b.at; });
    if (!flags.appVersion.empty()) run.options.appVersion = flags.appVersion;
    return std::nullopt;
}

// Everything a run is made of, in the order wire() makes it: each part outlives the parts made
// after it, since members are destroyed in the reverse order. The HTTP client comes before the
// engine: the gate's requests may outlive any scene, not the client. The input and tracking
// modules and their sources come before the engine too, which they outlive, as every module
// does.
struct Wiring {
    engine::StdoutLogSink sink;
    engine::Log bootLog{&sink};
    std::optional<engine::DesktopAppHost> app;
    engine::SystemRandom random;
    engine::ScriptedInputSource scriptedInput;
    std::unique_ptr<app::WindowedHost> window;
    engine::CurlHttpClient http;
    std::optional<engine::InputModule> input;
    engine::SimulatedTrackingSource simulatedTracking;
    std::unique_ptr<engine::TrackingSource> cameraTracking;
    std::optional<engine::TrackingModule> tracking;
    engine::HeadlessEngine engine;
    std::shared_ptr<package::PackageSource> packageSource;
};

// Makes the hosts, the engine on them and the content in it, and starts the first scene;
// nullopt when the run goes on, else its exit status (1 when no window opens).
std::optional<int> wire(const app::RunFlags& flags, CheckedRun& run, Wiring& w) {
    w.app.emplace(w.bootLog, flags.headless);
    engine::HostServices host;
    host.log = &w.sink;
    host.app = &*w.app;
    host.random = &w.random;
    host.configDir = flags.configDir.empty() ? defaultConfigDir() : std::filesystem::path(flags.configDir);
    if (run.options.appVersion) host.facts.versionName = *run.options.appVersion;
    host.facts.developmentEnvironment = flags.developmentEnvironment;
    // Without --headless the app runs in a window, with sound; the input script drives it too.
    if (!flags.headless) {
        std::string error;
        w.window = app::WindowedHost::open(flags.window, w.scriptedInput, w.bootLog, error);
        if (!w.window) {
            std::fprintf(stderr, "ar-companion: cannot open the window (%s); run with --headless\n",
                         engine::escapeForLog(error).c_str());
            return 1;
        }
        w.window->describe(host.facts);
        host.audio = w.window->audio();
    }

    run.options.http = &w.http;
    // Without a window, input comes from the demo script alone; the input phase still runs
    // every frame. Targets are found in camera frames when asked for, otherwise as the script
    // says.
    w.input.emplace(w.window ? w.window->inputSource() : w.scriptedInput);
    w.cameraTracking = openCameraTracking(flags.tracking, run.targetsFolder(), app::trackingCacheFolder(), w.bootLog);
    w.tracking.emplace(w.cameraTracking ? *w.cameraTracking : w.simulatedTracking);
    // The engine as every headless run has it; the desktop stands in for the phone, with a
    // simulated permission prompt and Java activity. A window attaches to it below.
    engine::HeadlessHost headless;
    headless.services = std::move(host);
    headless.phone = engine::HeadlessPhone{engine::permissionOptionsForFlag(run.options.cameraPermission),
                                           std::set<std::string>(flags.installed.begin(), flags.installed.end()),
                                           &*w.input, &*w.tracking};
    w.engine = engine::makeHeadlessEngine(std::move(headless));
    engine::Engine& eng = *w.engine;
    // The faces found at an earlier start are found again without starting fontconfig.
    if (const std::filesystem::path cache = package::userCacheFolder(); !cache.empty())
        eng.fonts().rememberLookupsIn(cache / "fonts.memo");
    run.script.input = &w.scriptedInput;
    run.script.tracking = &w.simulatedTracking;
    if (run.script.tour || !run.script.steps.empty()) app::startDemoScript(eng, std::move(run.script));
    // The package's scenes read it through one source, which the watch replaces.
    w.packageSource = std::make_shared<package::PackageSource>(run.options.package);
    run.options.packageSource = w.packageSource;
    content::registerSampleContent(eng, run.options);
    if (flags.watch) {
        package::startPackageWatch(eng, {w.packageSource, content::contentRegistry(), run.contentDir,
                                         [dir = run.contentDir, folders = run.folders.content](package::Problems& problems) {
                                             return content::openContentPackage(dir, folders, problems);
                                         },
                                         0.5f, std::move(run.watched)});
    }
    if (w.window) {
        const engine::AssetFolders assets{run.folders.sprites, run.targetsFolder(), package::pictureCaps};
        w.window->attach(eng, w.simulatedTracking, assets, std::move(run.screenshots));
        w.window->dumpUiAt(std::move(run.uiDumps));
        if (flags.drawCapturedOnly) w.window->drawCapturedFramesOnly();
    }
    eng.scenes().loadSceneAsync(content::firstSceneName);
    return std::nullopt;
}

// Runs the frames; the exit status: 1 when a screenshot asked for was not written whole.
int loop(const app::RunFlags& flags, Wiring& w) {
    engine::Engine& eng = *w.engine;
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (long frame = 0; flags.frames < 0 || frame < flags.frames; ++frame) {
        if (stopSignal || eng.quitRequested() || (w.window && !w.window->beginFrame(eng))) break;
        // Frames are paced in real time by the target frame rate and vertical sync count, so
        // that outside work (an HTTP request, a permission prompt) has its real time to finish.
        // A headless run steps each frame with exactly the paced delta.
        const double paced = eng.pacedFrameSeconds();
        if (paced > 0 && !flags.fixedDelta) std::this_thread::sleep_until(last + std::chrono::duration<double>(paced));
        const auto now = Clock::now();
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        if (flags.headless || flags.fixedDelta) delta = static_cast<float>(paced > 0 ? paced : 1.0 / 60.0);
        eng.step(delta);
        if (w.window) w.window->endFrame(eng);
    }
    if (!eng.quitRequested()) eng.quit();
    int status = 0;
    for (const std::string& failure : w.window ? w.window->screenshotFailures(eng.frameCount()) : std::vector<std::string>()) {
        std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(failure).c_str());
        status = 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    app::RunFlags flags;
    if (const std::optional<int> exit = app::parseFlags(argc, argv, flags)) return *exit;
    CheckedRun run;
    if (const std::optional<int> exit = check(flags, run)) return *exit;

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    Wiring wiring;
    // The evaluation mode runs the tracker alone, over the checked package's targets.
    if (flags.tracking.evaluating())
        return withLogWritten(
            runTrackVideo(flags.tracking, *run.options.package, app::trackingCacheFolder(), wiring.bootLog));
    if (const std::optional<int> exit = wire(flags, run, wiring)) return *exit;
    return withLogWritten(loop(flags, wiring));
}
