#include <gtest/gtest.h>
#include <httplib.h>
#include <unicode/locid.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

#include "content/content.h"
#include "content/content_files.h"
#include "content/content_tables.h"
#include "gate/connection_manager.h"
#include "gate/dialog_panel.h"
#include "package/scene_loader.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine/input.h"
#include "platform/text.h"
#include "support/loopback_server.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

using namespace engine;
using namespace std::chrono_literals;
using testing_support::TestEngine;

namespace {

// The host pieces a gate runs over, as the runner installs them: an input module whose keys
// the test releases, the simulated Android services, and a stub "main" scene that logs its load.
struct GateHost {
    GateHost() {
        InputModule::attach(t.get(), input);
        (void)installSimulatedAndroid(t.get(), permissionOptionsForFlag("granted"));
        t->scenes().registerScene("main", [](Engine& e, Scene&) { e.log().write("main loaded"); });
    }

    // Steps frames until `done` holds, bounded by a frame count and the wall clock (the HTTP
    // transfer runs on the server's thread at its own pace).
    bool stepUntil(const std::function<bool()>& done) {
        const auto guard = std::chrono::steady_clock::now() + 20s;
        for (int frame = 0; frame < 10000000 && std::chrono::steady_clock::now() < guard; ++frame) {
            if (done()) return true;
            t.step();
        }
        return done();
    }

    ScriptedInputSource keys;
    InputModule input{keys};
    TestEngine t;
};

SceneObject& notificationOf(gate::ConnectionManager& gate) { return gate.CurrentNotification->object(); }

Button& buttonOf(gate::ConnectionManager& gate, std::size_t index) {
    return *gate::buttonsDepthFirst(notificationOf(gate).child(gate::leftToRightPanel)).at(index);
}

// A gate placed directly in the host's engine with the sample notification template. Its
// pieces are set up in one build, so `configure` runs before the gate's creation hooks.
gate::ConnectionManager& placeGate(GateHost& host, NetworkReachability& network, HttpClient& http,
                                   const std::function<void(gate::ConnectionManager&)>& configure = {}) {
    Engine::BuildScope scope(host.t.get());
    auto& waiting = host.t->createObject("WaitingMsg").addComponent<RightToLeftLabel>();
    auto& gate = host.t->createObject("Gate").addComponent<gate::ConnectionManager>();
    gate.NotificationsTemplate = testing_support::sampleTemplate(host.t.get(), "notification");
    gate.AppSceneName = "main";
    gate.WaitingMsg = waiting;
    gate.services.http = &http;
    gate.services.network = &network;
    if (configure) configure(gate);
    return gate;
}

// A gate built directly, offline, so every start goes to the offline grace without HTTP.
class OfflineGateTest : public ::testing::Test {
protected:
    void SetUp() override { gate_ = &placeGate(host, network_, http_); }

    ForcedReachability network_{false};
    CurlHttpClient http_;
    GateHost host;
    gate::ConnectionManager* gate_ = nullptr;
};

TEST_F(OfflineGateTest, RetryReplacesTheInstanceAtOnceWithNoFade) {
    host.t.step(70);  // the connection-error notification has faded in
    Ref<SceneObject> old(notificationOf(*gate_));
    ASSERT_FLOAT_EQ(gate::faderAlpha(old->child(gate::leftToRightPanel)), 1.0f);

    ASSERT_TRUE(buttonOf(*gate_, 0).click());  // RETRY: close all, then retry
    EXPECT_FALSE(old);
    SceneObject& fresh = notificationOf(*gate_);
    EXPECT_LT(gate::faderAlpha(fresh.child(gate::leftToRightPanel)), 0.1f);
    EXPECT_EQ(host.t.log.lines().back(), "Last Connection is not valid-> please open connection");

    // The close that the button started was stopped: the new panel fades in and stays.
    host.t.step(90);
    EXPECT_TRUE(fresh.child(gate::leftToRightPanel).activeSelf());
    EXPECT_FLOAT_EQ(gate::faderAlpha(fresh.child(gate::leftToRightPanel)), 1.0f);
    EXPECT_EQ(host.t->findComponents<UiLayer>(true).size(), 1u);
    EXPECT_EQ(host.t.app.quitCalls(), 0);
}

TEST_F(OfflineGateTest, CloseAllNotificationsFadesThePanelOutThenHidesIt) {
    host.t.step(70);
    SceneObject& panel = notificationOf(*gate_).child(gate::leftToRightPanel);
    ASSERT_FLOAT_EQ(gate::faderAlpha(panel), 1.0f);
    gate_->CloseAllNotifications();
    host.t.step(30);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_GT(gate::faderAlpha(panel), 0.0f);
    EXPECT_LT(gate::faderAlpha(panel), 1.0f);
    host.t.step(31);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_FLOAT_EQ(gate::faderAlpha(panel), 0.0f);
    EXPECT_TRUE(gate_->CurrentNotification);  // the instance stays; only its panel is hidden
}

TEST_F(OfflineGateTest, ReleasingDDeletesEveryKey) {
    SettingsStore& settings = host.t->settings();
    const char* keys[] = {"Lang", "setting_Audio", "ConnectionTime", "Offline", "OfflineTime", "Update"};
    for (const char* key : keys) settings.setString(key, "x");
    host.t.step(3);
    for (const char* key : keys) EXPECT_TRUE(settings.hasKey(key)) << key;

    host.keys.releaseKey(Key::D);
    host.t.step();
    for (const char* key : keys) EXPECT_FALSE(settings.hasKey(key)) << key;
}

TEST_F(OfflineGateTest, ContinueOfflineStoresTheStateAndOpensTheApp) {
    host.t->settings().setString("Update", "0");
    gate_->SetTime();  // a valid last online start, in the gate's own date-time text
    host.t.step(70);
    ASSERT_TRUE(host.t.log.contains("Last Connection is still valid-> open App"));
    EXPECT_EQ(gate::labelText(*gate::findDialogPanel(notificationOf(*gate_), 0).title), "Internet Connection Required");

    ASSERT_TRUE(buttonOf(*gate_, 1).click());  // CONTINUE
    EXPECT_EQ(host.t->settings().find("Offline"), std::optional<std::string>("True"));
    EXPECT_TRUE(host.t->settings().hasKey("OfflineTime"));
    EXPECT_TRUE(host.stepUntil([&] { return host.t.log.contains("main loaded"); }));
}

TEST_F(OfflineGateTest, ContinuedOfflineWhileBothPeriodsRunOpensTheAppWithNoNotification) {
    host.t->settings().setString("Update", "1");
    gate_->SetTime();
    gate_->SetOfflineState(true);
    const std::string offlineTime = host.t->settings().getString("OfflineTime");
    ASSERT_TRUE(host.stepUntil([&] { return host.t.log.contains("main loaded"); }));
    EXPECT_TRUE(host.t.log.contains("Last Connection is still valid-> open App"));
    EXPECT_EQ(host.t->settings().getString("OfflineTime"), offlineTime);  // not renewed by this start
    EXPECT_EQ(host.t->settings().find("Offline"), std::optional<std::string>("True"));
}

TEST_F(OfflineGateTest, ArabicUsesTheRightToLeftPanelAndWidensOnlyTheConnectionRows) {
    gate_->DisplayLanguage = gate::Language::AR;
    SceneObject& root = notificationOf(*gate_);
    const gate::DialogPanel rtl = gate::findDialogPanel(root, gate::rightToLeftPanel);
    SceneObject& row = *rtl.buttons.at(0)->object().parent();
    const float templateWidth = gate::rowWidth(row);
    ASSERT_NE(templateWidth, gate::arabicButtonRowWidth);

    gate_->ShowUpdateNotification(false);
    EXPECT_EQ(gate::labelText(*rtl.title), "إصدار جديد");
    EXPECT_FLOAT_EQ(gate::rowWidth(row), templateWidth);

    host.t.step(70);  // the check: offline with no stored state, the connection-error notification
    EXPECT_EQ(gate::labelText(*rtl.title), "خطأ بالاتصال بالانترنت");
    EXPECT_EQ(gate::labelText(rtl.buttons.at(1)->object()), "خروج");
    EXPECT_FLOAT_EQ(gate::rowWidth(row), gate::arabicButtonRowWidth);
    EXPECT_FLOAT_EQ(gate::faderAlpha(*rtl.panel), 1.0f);
    EXPECT_FLOAT_EQ(gate::faderAlpha(root.child(gate::leftToRightPanel)), 0.0f);
}

// The display language of the waiting message and of the notification the start ends with
// (offline with nothing stored: the connection-error notification).
TEST(GateLanguage, WaitingMessageAndNotificationByChoiceStoredCodeAndDevice) {
    using L = gate::Language;
    struct Case {
        L choice;
        std::optional<std::string> lang;
        const char* device;  // the system language's locale
        const char* waiting;
        std::size_t panel;
        const char* title;
    };
    const char* english = "Internet Connection Required";
    const char* german = "Internetverbindung erforderlich";
    const Case cases[] = {
        {L::EN, "AR", "de_DE", "Please wait ...", gate::leftToRightPanel, english},
        {L::AppLanguage, "FR", "en_US", "Attendez, s'il vous plaît  ...", gate::leftToRightPanel, english},
        {L::AppLanguage, "GE", "en_US", "Warten Sie mal  ...", gate::leftToRightPanel, german},
        {L::AppLanguage, std::nullopt, "de_DE", "Warten Sie mal  ...", gate::leftToRightPanel, german},
        {L::AppLanguage, std::nullopt, "ja_JP", "Please wait ...", gate::leftToRightPanel, english},
        {L::AppLanguage, "AR", "en_US", "انتظر من فضلك ...", gate::rightToLeftPanel, "خطأ بالاتصال بالانترنت"},
        {L::SystemLanguage, "GE", "fr_FR", "Attendez, s'il vous plaît  ...", gate::leftToRightPanel, english},
        {L::GE, std::nullopt, "ar_EG", "Warten Sie mal  ...", gate::leftToRightPanel, german},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.choice)) + " " + c.lang.value_or("-") + " " + c.device);
        ForcedReachability offline{false};
        CurlHttpClient http;
        FixedSystemLanguage device{c.device};
        GateHost host;
        if (c.lang) host.t->settings().setString("Lang", *c.lang);
        gate::ConnectionManager& gate = placeGate(host, offline, http, [&](gate::ConnectionManager& g) {
            g.DisplayLanguage = c.choice;
            g.services.systemLanguage = &device;
        });
        host.t.step(70);
        EXPECT_EQ(gate.WaitingMsg->text, c.waiting);
        SceneObject& root = notificationOf(gate);
        EXPECT_EQ(gate::labelText(*gate::findDialogPanel(root, c.panel).title), c.title);
        EXPECT_FLOAT_EQ(gate::faderAlpha(root.child(c.panel)), 1.0f);
        EXPECT_FLOAT_EQ(gate::faderAlpha(root.child(1 - c.panel)), 0.0f);
    }
}

// The whole gate scene of the sample content against a version file served on 127.0.0.1.
// The scene writes and reads date-time text in the process's default culture, so the test pins
// it for its duration, whatever the machine's locale.
class GateRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        server_.get("/versions.json", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"appVersions":[{"Version":1.2,"Update":0},{"Version":1.1,"Update":1},)"
                            R"({"Version":1,"Update":2},{"Version":0.9,"Update":3}]})",
                            "application/json");
        });
        ASSERT_TRUE(server_.start());
    }

    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
    }

    [[nodiscard]] content::ContentOptions options(const char* version, const char* network) const {
        content::ContentOptions o = testing_support::sampleContentOptions();
        o.versionUrl = server_.url("/versions.json");
        o.http = &http_;
        o.appVersion = version;
        o.network = network;
        return o;
    }

    // Runs the gate scene with `version` online until `until` is in the log, or a dialog shows.
    void runOnline(GateHost& host, const char* version, const std::string& until) {
        host.t->settings().setString("Lang", "EN");
        content::registerContentScene(host.t.get(), options(version, "online"), content::firstSceneName);
        (void)host.t->scenes().loadSceneAsync(content::firstSceneName);
        const auto& lines = host.t.log.lines();
        (void)host.stepUntil([&] {
            return host.t.log.contains(until) ||
                   std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Dialog shown: ", 0) == 0; });
        });
        ASSERT_TRUE(host.t.log.contains(until)) << until;
    }

    const icu::Locale savedLocale_ = icu::Locale::getDefault();
    testing_support::LoopbackServer server_;
    mutable engine::CurlHttpClient http_;  // the host's client, handed to the gate scene
};

TEST_F(GateRunTest, EachOutcomeOfTheCheck) {
    enum class Then { appOpens, press2OpensApp, press2Quits, pressOnlyQuits, stays };
    struct Case {
        const char* version;
        const char* network;
        const char* decision;  // the gate's own log line for its outcome
        const char* shown;     // the dialog echo, or nullptr for none
        const char* update;    // stored "Update" afterwards, or nullptr when not written
        Then then;
    };
    const Case cases[] = {
        {"1.2", "online", "App is uptodate", nullptr, "0", Then::appOpens},
        {"1.1", "online", "new update (update, continue to app)", "Dialog shown: Update Available [UPDATE] [LATER]",
         "1", Then::press2OpensApp},
        {"1", "online", "new update (update, Quit App)", "Dialog shown: Update Required [UPDATE] [EXIT]", "2",
         Then::press2Quits},
        {"0.9", "online", "App is not  available (Quit App)", "Dialog shown: App not Available  [OK]", "3",
         Then::pressOnlyQuits},
        {"1.3", "online", "Found Version", "Dialog shown: Internet Connection Required [RETRY] [EXIT]", "-1",
         Then::stays},
        {"1.2", "offline", "Last Connection is not valid-> please open connection",
         "Dialog shown: Internet Connection Required [RETRY] [EXIT]", nullptr, Then::stays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.network);
        GateHost host;
        host.t->settings().setString("Lang", "EN");  // the texts below, whatever the machine's language
        // A stored offline state that an online start renews before its check, whatever it finds.
        host.t->settings().setString("ConnectionTime", "stale");
        host.t->settings().setString("Offline", "True");
        content::registerContentScene(host.t.get(), options(c.version, c.network), content::firstSceneName);
        (void)host.t->scenes().loadSceneAsync(content::firstSceneName);
        const std::string end = c.shown ? c.shown : "main loaded";
        ASSERT_TRUE(host.stepUntil([&] { return host.t.log.contains(end); }));
        const auto& lines = host.t.log.lines();
        const bool decided =
            std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.decision, 0) == 0; });
        // A version that is not listed logs no outcome line at all.
        EXPECT_EQ(decided, c.then != Then::stays || c.network == std::string("offline")) << c.decision;
        EXPECT_EQ(host.t->settings().find("Update"), c.update ? std::optional<std::string>(c.update) : std::nullopt);
        if (c.network == std::string("online")) {
            EXPECT_EQ(host.t->settings().find("Offline"), std::optional<std::string>("False"));
            EXPECT_TRUE(parseDateTime(host.t->settings().getString("ConnectionTime"), "en_US").has_value());
        } else {
            EXPECT_EQ(host.t->settings().find("ConnectionTime"), std::optional<std::string>("stale"));
        }

        if (c.then == Then::appOpens) {
            EXPECT_EQ(host.t->find("Gate"), nullptr);  // the app scene replaced the gate scene
            continue;
        }
        auto& gate = require(require(host.t->find("Gate")).getComponent<gate::ConnectionManager>());
        switch (c.then) {
            case Then::appOpens:
                break;
            case Then::press2OpensApp:
                ASSERT_TRUE(buttonOf(gate, 0).click());  // UPDATE: the store page, the notification stays
                ASSERT_EQ(host.t.app.openedUrls().size(), 1u);
                EXPECT_EQ(host.t.app.openedUrls()[0],
                          "https://play.google.com/store/apps/details?id=" + host.t->facts().packageIdentifier);
                EXPECT_FLOAT_EQ(gate::faderAlpha(notificationOf(gate).child(gate::leftToRightPanel)), 1.0f);
                ASSERT_TRUE(buttonOf(gate, 1).click());  // LATER
                EXPECT_TRUE(host.stepUntil([&] { return host.t.log.contains("main loaded"); }));
                break;
            case Then::press2Quits:
                ASSERT_TRUE(buttonOf(gate, 1).click());
                EXPECT_EQ(host.t.app.quitCalls(), 1);
                break;
            case Then::pressOnlyQuits: {
                SceneObject& row = *gate::findDialogPanel(notificationOf(gate), 0).content->findChild("BottonsPanel");
                EXPECT_FALSE(row.child(0).activeSelf());
                EXPECT_FALSE(row.child(1).activeSelf());
                ASSERT_TRUE(buttonOf(gate, 0).click());
                EXPECT_EQ(host.t.app.quitCalls(), 1);
                break;
            }
            case Then::stays:
                host.t.step(120);
                EXPECT_FALSE(host.t.log.contains("main loaded"));
                EXPECT_EQ(host.t.app.quitCalls(), 0);
                break;
        }
    }
}

// EXIT of a forced update quits within the click: CloseAllNotifications, bound after it, never
// runs, and the panel stays as it stood for a host that keeps running.
TEST_F(GateRunTest, ForcedUpdateExitQuitsBeforeTheNotificationCloses) {
    GateHost host;
    runOnline(host, "1", "Dialog shown: Update Required [UPDATE] [EXIT]");
    auto& gate = require(require(host.t->find("Gate")).getComponent<gate::ConnectionManager>());
    SceneObject& panel = notificationOf(gate).child(gate::leftToRightPanel);
    ASSERT_TRUE(buttonOf(gate, 1).click());
    EXPECT_EQ(host.t.app.quitCalls(), 1);
    host.t.step(90);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FLOAT_EQ(gate::faderAlpha(panel), 1.0f);
}

// On a device whose culture writes decimals with "," the entries' version texts still use ".",
// as the version name does, so the app finds its entry and opens; the stored date-time text is
// the culture's own and reads back.
TEST_F(GateRunTest, ADeviceWithADecimalCommaStillFindsItsVersion) {
    for (const char* culture : {"de_DE", "fr_FR"}) {
        SCOPED_TRACE(culture);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(culture), status);
        ASSERT_TRUE(U_SUCCESS(status));
        GateHost host;
        runOnline(host, "1.2", "main loaded");
        EXPECT_TRUE(host.t.log.contains("Found Version: 1.2 \n update: 0"));
        EXPECT_TRUE(host.t.log.contains("App is uptodate"));
        EXPECT_EQ(host.t->settings().find("Update"), std::optional<std::string>("0"));
        const std::string stored = host.t->settings().getString("ConnectionTime");
        EXPECT_TRUE(parseDateTime(stored, culture).has_value()) << stored;
    }
}

// The gate scene loaded from the sample package, with the run's options over the file's: the
// served version file instead of the package's own (only the served one lists 0.9), the
// network switch and the app version. A start offline within the grace period is primed with
// the gate's own store, before its first frame.
TEST_F(GateRunTest, TheGateFromThePackageReachesTheSameOutcomes) {
    package::Problems problems;
    const auto pkg = content::openContentPackage(testing_support::sampleFolders().samplePackage, testing_support::sampleFolders(), problems);
    ASSERT_NE(pkg, nullptr) << (problems.empty() ? "" : problems.front().line());
    enum class Prime { none, onlineBefore, offlineBefore };
    struct Case {
        const char* version;
        const char* network;
        Prime prime;
        const char* decision;
        const char* end;  // the line the start ends with
    };
    const Case cases[] = {
        {"1.2", "online", Prime::none, "App is uptodate", "main loaded"},
        {"1", "online", Prime::none, "new update (update, Quit App)", "Dialog shown: Update Required [UPDATE] [EXIT]"},
        {"0.9", "online", Prime::none, "App is not  available (Quit App)", "Dialog shown: App not Available  [OK]"},
        {"1.2", "offline", Prime::onlineBefore, "Last Connection is still valid-> open App",
         "Dialog shown: Internet Connection Required [RETRY] [CONTINUE]"},
        {"1.2", "offline", Prime::offlineBefore, "Last Connection is still valid-> open App", "main loaded"},
        {"1.2", "offline", Prime::none, "Last Connection is not valid-> please open connection",
         "Dialog shown: Internet Connection Required [RETRY] [EXIT]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " " + c.network + " " + std::to_string(static_cast<int>(c.prime)));
        GateHost host;
        host.t->settings().setString("Lang", "EN");
        content::ContentOptions o = options(c.version, c.network);
        o.package = pkg;
        const auto registry = content::contentRegistry(o);
        host.t->scenes().registerScene(content::firstSceneName, [pkg, registry](Engine& e, Scene&) {
            package::loadScene(e, *pkg, *registry, content::firstSceneName);
        });
        (void)host.t->scenes().loadSceneAsync(content::firstSceneName);
        ASSERT_TRUE(host.stepUntil([&] { return host.t->find("Gate") != nullptr; }));
        auto& gate = require(require(host.t->find("Gate")).getComponent<gate::ConnectionManager>());
        EXPECT_EQ(gate.jsonFileURL, server_.url("/versions.json"));
        if (c.prime != Prime::none) {
            host.t->settings().setString("Update", "0");
            gate.SetTime();
            gate.SetOfflineState(c.prime == Prime::offlineBefore);
        }
        ASSERT_TRUE(host.stepUntil([&] { return host.t.log.contains(c.end); })) << c.end;
        EXPECT_TRUE(host.t.log.contains(c.decision)) << c.decision;
    }
}

}  // namespace
