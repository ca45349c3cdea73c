// The gate scene's own pieces. The scene itself is the package's scenes/gate.json:
//
//   GateCanvas          UI layer and scaler
//     WaitingMsg        right-to-left label; the gate writes its waiting message into it
//   Splash              CustomizedSplashScreen, kept across loads
//   Gate                GatePlatform, then ConnectionManager with its services
//   CameraPermission    CameraPermission and DialogEcho, kept across loads
//
// The engine's start-up splash plays over the gate while the version file is fetched, until
// its end or until the gate hands over to the app, whichever comes first; its text overlay goes
// with it. The splash component is kept across loads so that it still sees the splash end. The
// permission flow's object is kept across loads: the system prompt it raises may be answered
// after the gate has handed over to the app, and its focus checks must still run then.
#include "content/gate_scene.h"

#include "content/content.h"
#include "content/content_files.h"
#include "gate/dialog_panel.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/network.h"
#include "platform/engine/ui.h"
#include "platform/engine/ui_layer.h"
#include "platform/text.h"
#include "shell/customized_splash_screen.h"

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
    [[nodiscard]] std::unique_ptr<engine::HttpRequest> get(std::string url, const engine::HttpOptions&) override {
        return std::make_unique<Failed>(std::move(url));
    }
};

}  // namespace

GatePlatform::GatePlatform(const std::string& network, engine::HttpClient* http,
                           const engine::HttpOptions& versionRequest)
    : http_(http), versionRequest_(versionRequest), none_(std::make_unique<NoHttpClient>()) {
    if (network == "online")
        network_ = std::make_unique<engine::ForcedReachability>(true);
    else if (network == "offline")
        network_ = std::make_unique<engine::ForcedReachability>(false);
    else
        network_ = std::make_unique<engine::InterfaceReachability>();
}

GatePlatform::~GatePlatform() = default;

gate::GateServices GatePlatform::services() {
    gate::GateServices s;
    s.http = http_ ? http_ : none_.get();
    s.versionRequest = versionRequest_;
    s.network = network_.get();
    return s;
}

void DialogEcho::everyFrame() {
    watch(gate ? gate->CurrentNotification.get() : nullptr, notification_);
    watch(permission ? permission->PermissionDialog.get() : nullptr, dialog_);
}

void DialogEcho::watch(engine::UiLayer* layer, Seen& seen) {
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

void DialogEcho::report(engine::SceneObject& root, std::size_t panelIndex) {
    const gate::DialogPanel p = gate::findDialogPanel(root, panelIndex);
    // The labels are the template's, which comes with the package.
    std::string line = "Dialog shown: " + engine::escapeForLog(gate::labelText(*p.title));
    for (engine::Button* b : p.buttons) line += " [" + engine::escapeForLog(gate::labelText(b->object())) + "]";
    engine().log().write(line);
}

std::string fileUrl(const std::filesystem::path& path) {
    return "file://" + std::filesystem::absolute(path).lexically_normal().string();
}

bool hasUrlScheme(std::string_view address) {
    const std::size_t scheme = address.find("://");
    return scheme != std::string_view::npos && scheme > 0 &&
           address.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.") == scheme;
}

std::string versionFileUrl(const std::string& given, const std::filesystem::path& packageRoot) {
    if (hasUrlScheme(given) || packageRoot.empty()) return given;
    return fileUrl(packageRoot / given);
}

}  // namespace content
