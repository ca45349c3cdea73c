// The gate scene against version servers that misbehave on purpose, all on 127.0.0.1 (and a
// version address naming a pipe). Whatever the server does, the start ends in the
// connection-error notification within the version request's total time limit (set short
// here, through the run's options), "Update" is stored as "-1", and the app scene never opens.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unicode/locid.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/content.h"
#include "gate/connection_manager.h"
#include "gate/version_request_limits.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine/input.h"
#include "platform/engine/log_escape.h"
#include "support/loopback_server.h"
#include "support/resetting_server.h"
#include "support/sample_folders.h"
#include "support/silent_pipe.h"
#include "support/test_engine.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* upToDate = R"({"appVersions":[{"Version":1.2,"Update":0}]})";
constexpr const char* connectionError = "Dialog shown: Internet Connection Required [RETRY] [EXIT]";

// `copies` gzip members of `inflated` zero bytes each, back to back: a valid gzip stream that
// inflates to copies * inflated bytes from a body a thousandth of that.
std::string gzipBomb(std::size_t inflated, int copies) {
    const std::string zeros(inflated, '\0');
    std::string member(compressBound(static_cast<uLong>(inflated)) + 64, '\0');
    z_stream z{};
    (void)deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    z.next_out = reinterpret_cast<Bytef*>(member.data());
    z.avail_out = static_cast<uInt>(member.size());
    (void)deflate(&z, Z_FINISH);
    member.resize(z.total_out);
    (void)deflateEnd(&z);
    std::string bomb;
    for (int i = 0; i < copies; ++i) bomb += member;
    return bomb;
}

class HostileVersionServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        folder_ = std::make_unique<testing_support::TempDir>();
        std::ofstream(folder_->path() / "versions.json") << upToDate;

        server_.addHangingRoute("/silent");
        // Declares a body, sends its head, then nothing until the test ends.
        server_.get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/json", [this](std::size_t, std::size_t, httplib::DataSink&) {
                while (server_.pace(100ms)) {
                }
                return false;
            });
        });
        // Sends its head, then one byte a second for as long as the client listens; it stops
        // when the client hangs up or the server is released at the end of the test.
        server_.get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                return sink.write(upToDate + offset % 8, 1) && server_.pace(1000ms);
            });
        });
        server_.get("/huge", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(10 * 1000 * 1000, ' '), "application/json");
        });
        server_.get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        // Were it followed, the file would say "up to date" and open the app.
        server_.get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + (folder_->path() / "versions.json").string());
        });
        server_.get("/bomb", [this](const httplib::Request&, httplib::Response& res) {
            res.set_header("Content-Encoding", "gzip");
            res.set_content(bomb_, "application/json");
        });
        server_.get("/update-2.0", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"appVersions":[{"Version":1.2,"Update":2.0}]})", "application/json");
        });
        ASSERT_TRUE(server_.start());
        ASSERT_TRUE(resetting_.start());
    }

    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(savedLocale_, status);
    }

    // The gate scene of the sample content, online, fetching `url` under `limits`. Frames run
    // with the fixed delta while the transfer goes on in real time; the answer is the wall
    // time from the start until the connection-error notification was up, or none when it did
    // not come up within a bound well past the total limit.
    std::optional<std::chrono::steady_clock::duration> runGate(testing_support::TestEngine& t, const std::string& url,
                                                               const engine::HttpOptions& limits) {
        engine::InputModule::attach(t.get(), input_);
        (void)engine::installSimulatedAndroid(t.get(), engine::permissionOptionsForFlag("granted"));
        t->scenes().registerScene("main", [](engine::Engine& e, engine::Scene&) { e.log().write("main loaded"); });
        t->settings().setString("Lang", "EN");
        content::ContentOptions options = testing_support::sampleContentOptions();
        options.versionUrl = url;
        options.http = &http_;
        options.appVersion = "1.2";
        options.network = "online";
        options.versionRequest = limits;
        content::registerContentScene(t.get(), options, content::firstSceneName);
        const auto start = std::chrono::steady_clock::now();
        (void)t->scenes().loadSceneAsync(content::firstSceneName);
        const auto guard = start + limits.totalTimeLimit + 5s;
        for (long frame = 0; frame < 50000000 && std::chrono::steady_clock::now() < guard; ++frame) {
            if (t.log.contains(connectionError)) return std::chrono::steady_clock::now() - start;
            if (t.log.contains("main loaded")) break;
            t.step();
        }
        return std::nullopt;
    }

    const icu::Locale savedLocale_ = icu::Locale::getDefault();
    std::unique_ptr<testing_support::TempDir> folder_;
    // Read by the server's threads, so it outlives the server.
    const std::string bomb_ = gzipBomb(10 * 1000 * 1000, 50);
    testing_support::LoopbackServer server_;
    testing_support::ResettingServer resetting_{
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n" + std::string(upToDate)};
    engine::ScriptedInputSource keys_;
    engine::InputModule input_{keys_};
    engine::CurlHttpClient http_;
};

TEST_F(HostileVersionServerTest, EveryOneEndsInTheConnectionErrorNotification) {
    const testing_support::SilentPipe pipe(folder_->path() / "pipe");
    ASSERT_TRUE(pipe.made());
    // Short limits: a second to connect, three for the whole transfer, and a cut-off for a
    // transfer under 10 bytes a second for a second.
    const engine::HttpOptions shortLimits{1s, 3s, std::size_t{1} << 20, 10, 1s};
    // The total limit alone, shortened: no low-speed cut-off to end a stall or a drip sooner.
    const engine::HttpOptions totalOnly{1s, 1500ms, std::size_t{1} << 20, 0, 0s};
    // The gate's own limits with the low-speed time shortened: its threshold decides.
    engine::HttpOptions gateThreshold = gate::versionRequestLimits;
    gateThreshold.lowSpeedTimeLimit = 1s;
    gateThreshold.totalTimeLimit = 4s;
    struct Case {
        const char* what;
        std::string url;
        engine::HttpOptions limits;
        const char* logged;  // part of the line that says why
    };
    const Case cases[] = {
        {"never answers", server_.url("/silent"), shortLimits, " Error: Operation too slow"},
        {"headers, then a stall", server_.url("/stall"), shortLimits, " Error: Operation too slow"},
        {"headers, then a stall, under the total limit alone", server_.url("/stall"), totalOnly,
         " Error: Operation timed out"},
        {"one byte a second", server_.url("/drip"), shortLimits, " Error: Operation too slow"},
        {"one byte a second, under the total limit alone", server_.url("/drip"), totalOnly,
         " Error: Operation timed out"},
        {"one byte a second, under the gate's low-speed threshold", server_.url("/drip"), gateThreshold,
         " Error: Operation too slow"},
        {"a 10 MB body", server_.url("/huge"), shortLimits, " Error: Response body exceeds the limit"},
        {"connection reset mid-body", resetting_.url("/versions.json"), shortLimits,
         " Error: Recv failure: Connection reset by peer"},
        {"a redirect loop", server_.url("/loop"), shortLimits, " Error: Maximum (5) redirects followed"},
        {"a redirect to file://", server_.url("/to-file"), shortLimits, "\"file\" not supported"},
        {"a gzip bomb", server_.url("/bomb"), shortLimits, "not usable: the file holds a zero byte"},
        {"a forced update written 2.0", server_.url("/update-2.0"), shortLimits, "is 2.0, not a 32-bit integer"},
        {"a file address naming a pipe", "file://" + pipe.path().string(), shortLimits, " Error: Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEngine t;
        const auto shownAfter = runGate(t, c.url, c.limits);
        EXPECT_TRUE(shownAfter.has_value());
        // The notification comes up at the frame after the request ends, give or take a loaded
        // machine's scheduling.
        if (shownAfter) EXPECT_LT(*shownAfter, c.limits.totalTimeLimit + 2s);
        EXPECT_EQ(t->settings().find("Update"), std::optional<std::string>("-1"));
        EXPECT_FALSE(t.log.contains("main loaded"));
        const auto& lines = t.log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.logged) != std::string::npos; }))
            << c.logged;
        for (const std::string& line : lines) {
            EXPECT_LE(line.size(), engine::logTextCap + 200) << line.substr(0, 80);
            EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char ch) { return ch == '\0' || ch == '\x1b'; }));
        }
    }
}

// The limits the gate scene sends its request with when the run sets none: the total limit
// leaves the notification's fade-in room within 15 s of the start, and the low-speed cut-off
// is on.
TEST_F(HostileVersionServerTest, TheGatesOwnLimitsEndAStartWithinFifteenSeconds) {
    testing_support::TestEngine t;
    content::ContentOptions options = testing_support::sampleContentOptions();
    options.versionUrl = server_.url("/silent");
    options.http = &http_;
    options.network = "online";
    content::registerContentScene(t.get(), options, content::firstSceneName);
    (void)t->scenes().loadSceneAsync(content::firstSceneName);
    for (int frame = 0; frame < 100 && t->find("Gate") == nullptr; ++frame) t.step();
    auto& gate = engine::require(engine::require(t->find("Gate")).getComponent<gate::ConnectionManager>());
    const engine::HttpOptions& limits = gate.services.versionRequest;
    EXPECT_LE(limits.totalTimeLimit + std::chrono::duration<float>(gate::dialogFadeSeconds), 15s);
    EXPECT_GT(limits.totalTimeLimit, 0s);
    EXPECT_GT(limits.lowSpeedBytesPerSecond, 1u);
    EXPECT_GT(limits.lowSpeedTimeLimit, 0s);
}

}  // namespace
