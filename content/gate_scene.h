// The sample content's own pieces of the gate scene "gate" (gate_scene.cpp), which its scene
// file names too: the holder of the gate's platform services and the dialog echo.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "gate/camera_permission.h"
#include "gate/connection_manager.h"
#include "gate/gate_services.h"
#include "platform/engine.h"

namespace content {

// Owns what the gate's services point to, except the host's HTTP client: the reachability
// source that the run's network switch chooses ("online", "offline", else the host's
// interfaces), and a client that fails every request when the host gave none. The services
// carry the run's limits for the version-file request. It is added before the gate on the
// gate's object, so it exists for as long as the gate can use it.
class GatePlatform final : public gate::GateServicesHolder {
public:
    explicit GatePlatform(const std::string& network = "auto", engine::HttpClient* http = nullptr,
                          const engine::HttpOptions& versionRequest = gate::versionRequestLimits);
    ~GatePlatform() override;

    [[nodiscard]] gate::GateServices services() override;
    [[nodiscard]] bool provides(const gate::GateServices& services) const override {
        return services.network && services.network == network_.get();
    }

private:
    engine::HttpClient* http_;
    engine::HttpOptions versionRequest_;
    std::unique_ptr<engine::HttpClient> none_;
    std::unique_ptr<engine::NetworkReachability> network_;
};

// Watches the gate's notification and the permission dialog. Without a window nobody sees a
// dialog, so it writes one log line when a dialog panel has faded in (its fader at full
// opacity), once per fade-in: "Dialog shown: " + its title + its visible button labels in
// brackets.
class DialogEcho final : public engine::Component {
public:
    engine::Ref<gate::ConnectionManager> gate;
    engine::Ref<gate::CameraPermission> permission;

protected:
    void everyFrame() override;

private:
    struct Seen {
        engine::Ref<engine::UiLayer> layer;
        bool shown[2] = {false, false};
    };

    void watch(engine::UiLayer* layer, Seen& seen);
    void report(engine::SceneObject& root, std::size_t panelIndex);

    Seen notification_;
    Seen dialog_;
};

// "file://" followed by the absolute path; the path's characters need no escaping here
// because libcurl takes file URLs byte for byte.
[[nodiscard]] std::string fileUrl(const std::filesystem::path& path);

// Whether `address` begins with a URL scheme and "://" ("https://...", "file://...").
[[nodiscard]] bool hasUrlScheme(std::string_view address);

// The version file's address as a scene file gives it: an address with a scheme as it stands,
// any other text a path inside the package at `packageRoot`, as a file:// URL. Without a
// package root the text stands as it is.
[[nodiscard]] std::string versionFileUrl(const std::string& given, const std::filesystem::path& packageRoot);

// The sample's version file: the one in the sample package.
inline constexpr const char* sampleVersionFile = "versions.json";

}  // namespace content
