// The gate scene against version servers that misbehave on purpose, all on 127.0.0.1 (and a
// version address naming a pipe). Whatever the server does, the start ends in the
// connection-error notification within the version request's time limits (set short here,
// through the run's options), "Update" is stored as "-1", and the app scene never opens.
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
#include "platform/backends/desktop/curl_http.h"
#include "platform/backends/desktop/simulated_android.h"
#include "platform/engine/input.h"
#include "platform/engine/log_escape.h"
#include "support/loopback_server.h"
#include "support/resetting_server.h"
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
        server_.get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                return offset < 60 && sink.write(upToDate + offset % 8, 1) && server_.pace(1000ms);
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

    // The gate scene of the sample content, online, fetching `url`; true once the
    // connection-error notification has come up, within a wall-clock bound past the client's
    // own limits.
    bool runGate(testing_support::TestEngine& t, const std::string& url) {
        engine::InputModule::attach(t.get(), input_);
        (void)engine::installSimulatedAndroid(t.get(), engine::permissionOptionsForFlag("granted"));
        t->registerScene("main", [](engine::Engine& e, engine::Scene&) { e.log().write("main loaded"); });
        t->settings().setString("Lang", "EN");
        content::ContentOptions options;
        options.versionUrl = url;
        options.http = &http_;
        options.appVersion = "1.2";
        options.network = "online";
        options.versionRequest = limits_;
        content::registerContentScene(t.get(), options, content::firstSceneName);
        (void)t->loadSceneAsync(content::firstSceneName);
        const auto guard = std::chrono::steady_clock::now() + limits_.totalTimeLimit + 5s;
        for (long frame = 0; frame < 50000000 && std::chrono::steady_clock::now() < guard; ++frame) {
            if (t.log.contains(connectionError) || t.log.contains("main loaded")) break;
            t.step();
        }
        return t.log.contains(connectionError);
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
    // Short limits: a second to connect, three for the whole transfer, and a cut-off for a
    // transfer under 10 bytes a second for a second.
    engine::HttpOptions limits_{1s, 3s, std::size_t{1} << 20, 10, 1s};
    engine::CurlHttpClient http_;
};

TEST_F(HostileVersionServerTest, EveryOneEndsInTheConnectionErrorNotification) {
    const testing_support::SilentPipe pipe(folder_->path() / "pipe");
    ASSERT_TRUE(pipe.made());
    struct Case {
        const char* what;
        std::string url;
        const char* logged;  // part of the line that says why
    };
    const Case cases[] = {
        {"never answers", server_.url("/silent"), " Error: Operation too slow"},
        {"headers, then a stall", server_.url("/stall"), " Error: Operation too slow"},
        {"one byte a second", server_.url("/drip"), " Error: Operation too slow"},
        {"a 10 MB body", server_.url("/huge"), " Error: Response body exceeds the limit"},
        {"connection reset mid-body", resetting_.url("/versions.json"), " Error: Recv failure: Connection reset by peer"},
        {"a redirect loop", server_.url("/loop"), " Error: Maximum (5) redirects followed"},
        {"a redirect to file://", server_.url("/to-file"), "\"file\" not supported"},
        {"a gzip bomb", server_.url("/bomb"), "not usable: the file holds a zero byte"},
        {"a forced update written 2.0", server_.url("/update-2.0"), "is 2.0, not a 32-bit integer"},
        {"a file address naming a pipe", "file://" + pipe.path().string(), " Error: Not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestEngine t;
        EXPECT_TRUE(runGate(t, c.url));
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

}  // namespace
