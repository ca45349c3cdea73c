/*
 * Runs the HTTP client's requests against a real server on the loopback address and against files
 * in a temporary directory. A test asks the client for a request and drives it by polling until it
 * ends, then compares status, body and error text. Answers of any status count as a working
 * transport, while refusals, limits and forbidden schemes must end with status 0, no body and a
 * reason. The fixture sets up routes and directory afresh for each test, so files written by one
 * test are gone before the next.
 */
#include "platform/backends/desktop/curl_http.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/loopback_server.h"
#include "support/silent_pipe.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::HasSubstr;

// The size of the /big answer. Tests set the body limit to this value, which must pass, and to one
// byte less, 4095, which must fail.
constexpr std::size_t bigBodyBytes = 4096;

// Polls the way a frame loop does, one poll per turn, until the request ends. The transfer is
// real socket I/O, so turns only yield; the guard turns a hang into a failure.
HttpResult runToEnd(HttpRequest& request) {
    // The guard must outlast the longest time limit a test sets, the 15 s of the drip case, or it
    // would fire before the client's own limit could.
    const auto guard = std::chrono::steady_clock::now() + 20s;
    while (!request.poll()) {
        if (std::chrono::steady_clock::now() > guard) {
            ADD_FAILURE() << "request never ended: " << request.url();
            // Leaving the loop still returns the unfinished result, so the caller's checks run and
            // the test ends instead of hanging.
            break;
        }
        std::this_thread::yield();
    }
    return request.result();
}

// A real HTTP server on 127.0.0.1, on a free port, for the length of one test.
class CurlHttpTest : public ::testing::Test {
protected:
    // Routes are registered before the server starts, so no request can meet a half-filled table.
    void SetUp() override {
        server_.get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.get("/error", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("server broke", "text/plain");
        });
        // The redirect target is a bare path, so the client has to resolve it against the server's
        // own address and port.
        server_.get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/ok");
        });
        // Points from http to a file url, which a client that followed every redirect would read
        // from the local disk.
        server_.get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///version.json");
        });
        // Here the whole body is known up front, so its length is announced and a client can
        // refuse it early, unlike the stream of /endless.
        server_.get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(bigBodyBytes, 'x'), "text/plain");
        });
        // No length announced, and no end: only the body limit can stop it.
        server_.get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // One byte every 200 ms: slower than a low-speed limit of 100 bytes a second.
        server_.get("/drip", [this](const httplib::Request&, httplib::Response& res) {
            // The offset is the number of bytes sent so far, so the stream gives up after 100
            // bytes. A false from any of the three parts ends it.
            res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
                return offset < 100 && sink.write("x", 1) && server_.pace(200ms);
            });
        });
        // Holds the answer back until the test ends.
        server_.addHangingRoute("/hang");
        ASSERT_TRUE(server_.start());

        // The process id keeps test processes running side by side out of each other's files.
        directory_ = std::filesystem::temp_directory_path() /
                     ("arc-curl-http-" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory_);
    }

    // Taking an error code keeps a failed removal from throwing out of the teardown.
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    [[nodiscard]] std::string url(const std::string& path) const { return server_.url(path); }

    // Writes the file and returns its url. The stream is a temporary, closed at the end of its
    // statement, so the content is on disk before any request is made.
    [[nodiscard]] std::string fileUrl(const std::string& name, const std::string& content) const {
        const auto path = directory_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return "file://" + path.string();
    }

    // The same file url with the host "localhost" and its spaces percent-encoded.
    [[nodiscard]] static std::string encodedOnLocalhost(const std::string& fileUrl) {
        std::string out = "file://localhost";
        for (char c : fileUrl.substr(7)) out += c == ' ' ? std::string("%20") : std::string(1, c);
        return out;
    }

    // A file url of a symbolic link named `name` to the file of `targetUrl`.
    [[nodiscard]] std::string linkTo(const std::string& targetUrl, const std::string& name) const {
        std::filesystem::create_symlink(targetUrl.substr(7), directory_ / name);
        return "file://" + (directory_ / name).string();
    }

    testing_support::LoopbackServer server_;
    std::filesystem::path directory_;
};

// A 404 or 500 is still a delivered answer, so the transport is fine and the error stays empty. A
// file that was read reports status 200, even when it is empty.
TEST_F(CurlHttpTest, AnAnswerOfAnyStatusPassesStatusAndBody) {
    struct Case {
        std::string what;
        std::string url;
        HttpOptions options;
        long status;
        std::string body;
    };
    HttpOptions exactLimit;
    // The limit is inclusive: a body of 4096 bytes under a limit of 4096 arrives whole.
    exactLimit.maxBodyBytes = bigBodyBytes;
    const std::vector<Case> cases = {
        {"200 with body", url("/ok"), {}, 200, "hello"},
        {"500 with body", url("/error"), {}, 500, "server broke"},
        {"404 of an unknown path", url("/nothing-here"), {}, 404, ""},
        {"redirect followed", url("/moved"), {}, 200, "hello"},
        {"body exactly at the limit", url("/big"), exactLimit, 200, std::string(bigBodyBytes, 'x')},
        {"file url", fileUrl("version.json", "{\"appVersions\":[]}"), {}, 200,
         "{\"appVersions\":[]}"},
        {"file url naming localhost, percent-encoded", encodedOnLocalhost(fileUrl("a b.json", "spaced")), {}, 200,
         "spaced"},
        {"file url through a symbolic link", linkTo(fileUrl("target.json", "linked"), "link.json"), {}, 200, "linked"},
        {"empty file", fileUrl("empty.json", ""), {}, 200, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlHttpClient client;
        const auto request = client.get(c.url, c.options);
        const HttpResult result = runToEnd(*request);
        EXPECT_TRUE(result.transportOk) << result.error;
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        EXPECT_EQ(result.error, "");
    }
}

// A failed transfer must not leak a partial answer: status and body are empty even where bytes had
// already arrived, as with the endless body.
TEST_F(CurlHttpTest, TransportFailuresCarryTheTransportsErrorText) {
    struct Case {
        std::string what;
        std::string url;
        HttpOptions options;
        std::string errorPart;
    };
    const int refusedPort = testing_support::closedLoopbackPort();
    HttpOptions shortWait;
    shortWait.connectTimeLimit = 1s;
    shortWait.totalTimeLimit = 1s;
    HttpOptions smallBody;
    smallBody.maxBodyBytes = bigBodyBytes - 1;
    smallBody.totalTimeLimit = 10s;
    HttpOptions slowDrip;
    // At one byte per 200 ms the drip runs at about 5 bytes a second, far below 100. The total
    // limit is kept well above the 1 s low-speed window, so the error is "too slow" and not "timed
    // out".
    slowDrip.totalTimeLimit = 15s;
    slowDrip.lowSpeedBytesPerSecond = 100;
    slowDrip.lowSpeedTimeLimit = 1s;
    // Entries are evaluated in order, so big.json exists once its entry is built, and the two
    // entries after it refer to that file. The foreign host must therefore be refused for its
    // host, and the encoded zero byte must not cut the path down to the existing big.json.
    const std::vector<Case> cases = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(refusedPort) + "/",
         {}, "port " + std::to_string(refusedPort)},
        {"no answer within the total time limit", url("/hang"), shortWait, "timed out"},
        {"announced body over the limit", url("/big"), smallBody, bodyTooLargeError(bigBodyBytes - 1)},
        {"endless body cut off at the limit", url("/endless"), smallBody,
         bodyTooLargeError(bigBodyBytes - 1)},
        {"redirect to a file url", url("/to-file"), {}, "\"file\" not supported"},
        {"scheme not allowed", "ftp://127.0.0.1:" + std::to_string(refusedPort) + "/x", {},
         "\"ftp\" not supported"},
        {"missing file", "file://" + (directory_ / "absent.json").string(), {}, "absent.json"},
        {"file url of a named pipe", "file://" + (directory_ / "pipe").string(), {}, "Not a regular file"},
        {"file url of a device", "file:///dev/zero", {}, "Not a regular file: /dev/zero"},
        {"file url of a folder", "file://" + directory_.string(), {}, "Not a regular file"},
        {"file over the body limit", fileUrl("big.json", std::string(bigBodyBytes, 'x')), smallBody,
         bodyTooLargeError(bigBodyBytes - 1)},
        {"file url naming another host", "file://example.invalid" + (directory_ / "big.json").string(), {},
         "file://example.invalid"},
        {"file url with an encoded zero byte", "file://" + (directory_ / "big.json%00.txt").string(), {},
         "URL decode error"},
        {"drip slower than the low-speed limit", url("/drip"), slowDrip, "too slow"},
    };
    // The table holds only the pipe's path, so the pipe can be made after it, but it must exist
    // before the loop reaches that case.
    const testing_support::SilentPipe pipe(directory_ / "pipe");
    ASSERT_TRUE(pipe.made());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurlHttpClient client;
        const auto request = client.get(c.url, c.options);
        const HttpResult result = runToEnd(*request);
        EXPECT_FALSE(result.transportOk);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.body, "");
        EXPECT_THAT(result.error, HasSubstr(c.errorPart));
    }
}

TEST_F(CurlHttpTest, CompletionIsSeenOnlyThroughPollAndStaysPut) {
    CurlHttpClient client;
    // A file read may end inside get(); it is still reported by the first poll, not before.
    const auto request = client.get(fileUrl("a.txt", "abc"), {});
    // Even if the data is already read, the request must look unfinished until it is polled, and
    // its result must not yet claim success.
    EXPECT_FALSE(request->done());
    EXPECT_FALSE(request->result().transportOk);
    EXPECT_EQ(runToEnd(*request).body, "abc");
    EXPECT_TRUE(request->done());
    // Polling a finished request keeps returning true and leaves its result untouched.
    EXPECT_TRUE(request->poll());
    EXPECT_TRUE(request->poll());
    EXPECT_EQ(request->result().body, "abc");
    EXPECT_TRUE(request->result().succeeded());
}

TEST_F(CurlHttpTest, DestroyingRequestsMidTransferLeavesTheClientUsable) {
    CurlHttpClient client;
    {
        // One request is dropped without a single poll and the other after 50, both while the
        // server is still holding back its answer.
        const auto unpolled = client.get(url("/hang"), {});
        const auto polled = client.get(url("/hang"), {});
        for (int i = 0; i < 50; ++i) EXPECT_FALSE(polled->poll());
    }
    std::unique_ptr<HttpRequest> outlivesClient;
    {
        CurlHttpClient shortLived;
        // The client is destroyed before its request has been polled, so the request has to keep
        // alive whatever it needs to finish.
        outlivesClient = shortLived.get(url("/ok"), {});
    }
    EXPECT_EQ(runToEnd(*outlivesClient).body, "hello");
    // The first client, whose two requests were abandoned, must still complete a new one.
    const auto after = client.get(url("/ok"), {});
    EXPECT_EQ(runToEnd(*after).body, "hello");
}

// An https address must not be downgraded by a redirect, while a plain http address may move up to
// https. The scheme is matched in any letter case, and an address without a scheme is treated like
// http.
TEST(RedirectProtocols, AnHttpsAddressRedirectsOnlyToHttps) {
    struct Case {
        const char* url;
        const char* allowed;
    };
    const Case cases[] = {
        {"https://example.invalid/v.json", "https"},
        {"HTTPS://example.invalid/v.json", "https"},
        {"http://example.invalid/v.json", "http,https"},
        {"example.invalid/v.json", "http,https"},
    };
    for (const Case& c : cases) EXPECT_STREQ(redirectProtocolsFor(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace engine
