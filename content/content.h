// The app's content, registered with an engine: every scene of a content package (the sample
// package unless another is given), and the run's own piece, the demo's language chooser. The
// runner and the tests call registerSampleContent.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "content/content_files.h"
#include "gate/version_request_limits.h"
#include "platform/engine.h"
#include "package/content_package.h"
#include "package/package_source.h"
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
    // The limits the gate sends its version-file request with: the gate's own unless a test
    // shortens them.
    engine::HttpOptions versionRequest = gate::versionRequestLimits;
    // Where the sample package and the generated assets are; the runner fills it from its build.
    ContentFolders folders;
    // The content package to run on; none: the sample package at `folders`. Its scenes are
    // loaded with contentRegistry(options), so the options above still hold for them.
    std::shared_ptr<const package::ContentPackage> package;
    // When set, the package's scenes read the package through it at each build instead of
    // `package`, so that a watcher can replace it while the app runs (package_watch.h).
    std::shared_ptr<const package::PackageSource> packageSource;
};

// The name of the first scene the app opens.
inline constexpr const char* firstSceneName = "gate";

void registerSampleContent(engine::Engine& engine, const ContentOptions& options);

// One scene of the run's package (the sample package unless `options` name another), loaded
// with the run's options, for a test that drives that scene alone.
void registerContentScene(engine::Engine& engine, const ContentOptions& options, const std::string& name);

}  // namespace content
