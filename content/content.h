// The sample content: every scene and template of the app, registered with an engine.
// The runner and the tests call registerSampleContent; each subsystem's scenes are built by
// their own file (gate_scene.cpp, main_scene.cpp, language_scenes.cpp).
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine.h"
#include "package/content_package.h"
#include "platform/engine/http.h"

namespace content {

// Choices the runner passes down from its command line (demo and test switches).
struct ContentOptions {
    // Where the gate fetches the version file; empty: the scene's own (the sample package's
    // version file, as a file:// URL).
    std::string versionUrl;
    // Overrides the app's version name, to try the gate's outcomes.
    std::optional<std::string> appVersion;
    // "auto" (the host's answer), "online" or "offline".
    std::string network = "auto";
    // "granted", "denied", "prompt-grant" or "prompt-deny".
    std::string cameraPermission = "granted";
    // A language code whose button the language page presses on the first frame (demo).
    std::optional<std::string> chooseLanguage;
    // The host's HTTP client for the gate's version check; it must outlive the engine. Without
    // one the check ends as a transport failure.
    engine::HttpClient* http = nullptr;
    // The content package whose scenes replace the built ones of the same names; none: every
    // scene is built by the content's code. Its scenes are loaded with contentRegistry(options),
    // so the options above still hold for them.
    std::shared_ptr<const package::ContentPackage> package;
};

// The name of the first scene the app opens.
inline constexpr const char* firstSceneName = "gate";

void registerSampleContent(engine::Engine& engine, const ContentOptions& options);

// Each subsystem's scenes, called by registerSampleContent.
void registerGateScene(engine::Engine& engine, const ContentOptions& options);
void registerMainScene(engine::Engine& engine, const ContentOptions& options);
void registerLanguageScenes(engine::Engine& engine, const ContentOptions& options);

}  // namespace content
