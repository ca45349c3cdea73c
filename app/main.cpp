// ar-companion: runs the app's frame loop over the sample content and prints its log.
//
// The loop ends after --frames N frames, when the app asks to quit, or on SIGINT/SIGTERM;
// every one of these ends through Engine::quit, which saves the settings first.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "content/content.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/desktop_host.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine.h"
#include "platform/engine/input.h"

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
    CLI11_PARSE(cli, argc, argv);
    if (!choose.empty()) options.chooseLanguage = choose;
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

    // Declared before the engine: the gate's requests may outlive any scene, not the client.
    engine::CurlHttpClient http;
    options.http = &http;
    engine::Engine eng(std::move(host));
    // The desktop stands in for the phone: a simulated permission prompt and Java activity.
    engine::installSimulatedAndroid(eng, engine::permissionOptionsForFlag(options.cameraPermission));
    // Without a window there are no keys to read; the input phase still runs every frame.
    engine::ScriptedInputSource noKeys;
    engine::InputModule input(noKeys);
    engine::InputModule::attach(eng, input);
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
