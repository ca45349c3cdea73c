// The gate scene "gate", the app's first scene: the waiting label, the start-up gate
// (ConnectionManager) that opens the master scene "main", and the camera permission flow.
//
// The gate's platform pieces (the HTTP client and the reachability source chosen by the
// runner's network switch) live on a component of the gate's own object, added before the
// gate, so they exist for as long as the gate can use them. The permission flow's object is
// kept across loads: the system prompt it raises may be answered after the gate has handed
// over to the app, and its focus checks must still run then.
//
// Without a window nobody sees a dialog, so DialogEcho writes one log line when a dialog panel
// has faded in: "Dialog shown: " + its title + its visible button labels in brackets.
#include <filesystem>
#include <memory>

#include "content/content.h"
#include "content/gate_dialogs.h"
#include "gate/camera_permission.h"
#include "gate/connection_manager.h"
#include "gate/dialog_panel.h"
#include "shell/customized_splash_screen.h"
#include "platform/engine/network.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"

namespace content {

namespace {

// An HTTP client that has nothing to fetch with: every request fails at its first poll.
class NoHttpClient final : public engine::HttpClient {
    class Failed final : public engine::HttpRequest {
    public:
        explicit Failed(std::string url) : url_(std::move(url)) {
            result_ = engine::HttpResult::transportFailure("no HTTP client was given to the app");
        }
        [[nodiscard]] bool poll() override { return true; }
        [[nodiscard]] bool done() const override { return true; }
        [[nodiscard]] const engine::HttpResult& result() const override { return result_; }
        [[nodiscard]] const std::string& url() const override { return url_; }

    private:
        std::string url_;
        engine::HttpResult result_;
    };

public:
    [[nodiscard]] std::unique_ptr<engine::HttpRequest> get(std::string url) override {
        return std::make_unique<Failed>(std::move(url));
    }
};

// Owns what the gate's services point to, except the host's HTTP client.
class GatePlatform final : public engine::Component {
public:
    GatePlatform(const std::string& network, engine::HttpClient* http) : http_(http) {
        if (network == "online")
            network_ = std::make_unique<engine::ForcedReachability>(true);
        else if (network == "offline")
            network_ = std::make_unique<engine::ForcedReachability>(false);
        else
            network_ = std::make_unique<engine::InterfaceReachability>();
    }

    [[nodiscard]] gate::GateServices services() {
        gate::GateServices s;
        s.http = http_ ? http_ : &none_;
        s.network = network_.get();
        return s;
    }

private:
    engine::HttpClient* http_;
    NoHttpClient none_;
    std::unique_ptr<engine::NetworkReachability> network_;
};

// "file://" followed by the absolute path; the path's characters need no escaping here
// because libcurl takes file URLs byte for byte.
std::string fileUrl(const std::filesystem::path& path) {
    return "file://" + std::filesystem::absolute(path).lexically_normal().string();
}

// Watches the gate's notification and the permission dialog; reports each panel once per
// fade-in, when its fader reaches full opacity.
class DialogEcho final : public engine::Component {
public:
    engine::Ref<gate::ConnectionManager> gate;
    engine::Ref<gate::CameraPermission> permission;

protected:
    void everyFrame() override {
        watch(gate ? gate->CurrentNotification.get() : nullptr, notification_);
        watch(permission ? permission->PermissionDialog.get() : nullptr, dialog_);
    }

private:
    struct Seen {
        engine::Ref<engine::UiLayer> layer;
        bool shown[2] = {false, false};
    };

    void watch(engine::UiLayer* layer, Seen& seen) {
        if (layer != seen.layer.get()) seen = Seen{engine::Ref<engine::UiLayer>(layer)};
        if (!layer) return;
        engine::SceneObject& root = layer->object();
        for (std::size_t i = 0; i < 2 && i < root.childCount(); ++i) {
            engine::SceneObject& panel = root.child(i);
            const bool opaque = panel.activeInHierarchy() && gate::faderAlpha(panel) >= 1.0f;
            const bool fresh = opaque && !seen.shown[i];
            seen.shown[i] = opaque;
            if (fresh) report(root, i);
        }
    }

    void report(engine::SceneObject& root, std::size_t panelIndex) {
        const gate::DialogPanel p = gate::findDialogPanel(root, panelIndex);
        std::string line = "Dialog shown: " + gate::labelText(*p.title);
        for (engine::Button* b : p.buttons) line += " [" + gate::labelText(b->object()) + "]";
        engine().log().write(line);
    }

    Seen notification_;
    Seen dialog_;
};

engine::RightToLeftLabel& waitingLabel(engine::Engine& e) {
    engine::SceneObject& canvas = e.createObject("GateCanvas");
    canvas.addComponent<engine::UiLayer>();
    auto& scaler = canvas.addComponent<engine::UiLayerScaler>();
    scaler.scaleMode = engine::UiLayerScaler::ScaleMode::scaleWithScreenSize;
    scaler.referenceResolution = {1080.0f, 1920.0f};
    scaler.matchWidthOrHeight = 0.5f;
    engine::SceneObject& msg = canvas.createChild("WaitingMsg");
    auto& r = msg.addComponent<engine::UiRect>();
    r.sizeDelta = {900.0f, 120.0f};
    auto& text = msg.addComponent<engine::RightToLeftLabel>();
    text.fontSize = 48;
    text.alignment = engine::TextAnchor::middleCenter;
    return text;
}

}  // namespace

void registerGateScene(engine::Engine& engine, const ContentOptions& options) {
    engine.registerScene("gate", [options](engine::Engine& e, engine::Scene&) {
        engine::RightToLeftLabel& waiting = waitingLabel(e);

        // The engine's start-up splash plays over the gate while the version file is fetched, and
        // on to its end whatever scene loads meanwhile; its text overlay goes with the gate scene.
        engine::SceneObject& splash = e.createObject("Splash");
        splash.addComponent<shell::CustomizedSplashScreen>();
        e.keepAcrossLoads(splash);
        engine::SceneObject& gateObject = e.createObject("Gate");
        auto& platform = gateObject.addComponent<GatePlatform>(options.network, options.http);
        auto& gate = gateObject.addComponent<gate::ConnectionManager>();
        gate.OffilePeriod = 1;
        gate.PermittedPeriod = 7;
        gate.jsonFileURL =
            options.versionUrl.empty() ? fileUrl(std::filesystem::path(contentDirectory()) / "versions.json")
                                       : options.versionUrl;
        gate.NotificationsTemplate = notificationTemplate();
        gate.AppSceneName = "main";
        gate.DisplayLanguage = gate::Language::AppLanguage;
        gate.WaitingMsg = waiting;
        gate.services = platform.services();
        gate.services.versionName = options.appVersion;

        engine::SceneObject& permission = e.createObject("CameraPermission");
        permission.addComponent<gate::CameraPermission>().PermissionDialogTemplate = permissionDialogTemplate();
        auto& echo = permission.addComponent<DialogEcho>();
        echo.gate = gate;
        echo.permission = *permission.getComponent<gate::CameraPermission>();
        e.keepAcrossLoads(permission);
    });
}

}  // namespace content
