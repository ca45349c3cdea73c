/*
 * Runs checkForUpdates against a real HTTP server and checks the code it hands back and the lines
 * it logs. A test stores a body with serve, passes the address it gets to check, and check steps
 * the engine until the routine ends while the server answers on its own threads. The body has to
 * be stored before the check starts, because the request handler reads the same map. The code
 * comes from the matching entry, and -1 means that no usable answer was found.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <map>

#include "gate/version_check.h"
#include "platform/backends/desktop/curl_http.h"
#include "support/loopback_server.h"
#include "support/test_engine.h"

using namespace std::chrono_literals;
using testing_support::LoopbackServer;
using testing_support::TestEngine;

namespace {

// Has no behaviour of its own; it is there because a routine is started on a component.
class Runner : public engine::Component {};

// A real version-file server on 127.0.0.1 and an engine whose frames drive the check.
class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The body is looked up at each request, so a test can add bodies after the server has
        // started. A name that was not stored gets a 404.
        server_.get(R"(/v/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
            auto it = bodies_.find(req.matches[1]);
            if (it == bodies_.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.first;
            res.set_content(it->second.second, "application/json");
        });
        server_.addHangingRoute("/hang");
        ASSERT_TRUE(server_.start());
        runner_ = &t->createObject("runner").addComponent<Runner>();
    }

    // The name may hold only letters, digits and underscores, as the route's \w+ matches nothing
    // else. Using a name again replaces its body and status.
    std::string serve(const std::string& name, const std::string& body, int status = 200) {
        bodies_[name] = {status, body};
        return server_.url("/v/" + name);
    }

    // Runs the check to its end: frames with a fixed delta, bounded by count and wall clock.
    std::int32_t check(const std::string& url, const std::string& versionName) {
        std::optional<std::int32_t> code;
        const engine::RoutineHandle h = runner_->startRoutine(
            gate::checkForUpdates(t->log(), http_, limits_, url, versionName, [&code](std::int32_t c) { code = c; }));
        // Far beyond the 2000 ms total limit of the request, so a routine that is merely slow
        // still finishes.
        const auto guard = std::chrono::steady_clock::now() + 20s;
        for (int frame = 0; frame < 50000000 && !h.finished() && std::chrono::steady_clock::now() < guard; ++frame)
            t.step();
        EXPECT_TRUE(h.finished()) << url;
        // -99 is no code the tests expect, so a check that ended without reporting one cannot pass
        // for -1.
        return code.value_or(-99);
    }

    // Read by the server's threads, so it outlives the server.
    std::map<std::string, std::pair<int, std::string>> bodies_;
    LoopbackServer server_;
    // Short enough that the silent-server case stays quick, long enough for a loaded machine.
    const engine::HttpOptions limits_{1000ms, 2000ms, std::size_t{1} << 20};
    // Declared before the engine and so destroyed after it: the client outlives the routines that
    // use it.
    engine::CurlHttpClient http_;
    TestEngine t;
    Runner* runner_ = nullptr;
};

TEST_F(VersionCheckTest, CodeOfTheFirstEntryWhoseVersionTextIsTheVersionName) {
    const std::string sample = R"({"appVersions":[{"Version":1.2,"Update":0},{"Version":1.1,"Update":1},)"
                               R"({"Version":1,"Update":2},{"Version":0.9,"Update":3}]})";
    struct Case {
        const char* what;
        std::string body;
        int status;
        const char* version;
        std::int32_t code;
    };
    // An entry's number is matched by its text without trailing zeros. 1.0 becomes "1", so the
    // name "1.0" finds nothing, while 1.20 becomes "1.2" and wins over the later 1.2, giving 1 and
    // not 0. "1.2.0" is the text of no number. The HTTP status does not decide: the body sent with
    // a 500 is read like the others.
    const Case cases[] = {
        {"up to date", sample, 200, "1.2", 0},
        {"optional update", sample, 200, "1.1", 1},
        {"forced update", sample, 200, "1", 2},
        {"not available", sample, 200, "0.9", 3},
        {"version not listed", sample, 200, "1.3", -1},
        {"name 1.0 against 1.0", R"({"appVersions":[{"Version":1.0,"Update":0}]})", 200, "1.0", -1},
        {"two dots never match", sample, 200, "1.2.0", -1},
        {"first of two matches", R"({"appVersions":[{"Version":1.20,"Update":1},{"Version":1.2,"Update":0}]})", 200,
         "1.2", 1},
        {"HTTP 500 body still taken", sample, 500, "1.1", 1},
        {"empty body", "", 200, "1.2", -1},
        {"malformed body", "{\"appVersions\":[", 200, "1.2", -1},
        {"no appVersions", R"({"versions":[]})", 200, "1.2", -1},
        {"empty list", R"({"appVersions":[]})", 200, "1.2", -1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The log is shared by the whole loop, so it is emptied to keep an earlier case's lines
        // from satisfying this one.
        t.log.clear();
        const std::string url = serve("c" + std::to_string(n++), c.body, c.status);
        EXPECT_EQ(check(url, c.version), c.code) << c.what;
        // The body is logged even when it turns out unusable or empty. These bodies hold no
        // control characters, so they appear unchanged.
        EXPECT_TRUE(t.log.contains("Received: " + c.body)) << c.what;
    }
}

TEST_F(VersionCheckTest, LogsEachTriedEntryThenTheMatch) {
    const std::string url = serve("log", R"({"appVersions":[{"Version":1.10,"Update":0},{"Version":2.05,"Update":2}]})");
    EXPECT_EQ(check(url, "2.05"), 2);
    // Just the last five lines are compared, since others, such as the received body, come before
    // them. 1.10 shows as "1.1", the text it is matched by.
    const std::vector<std::string> tail(t.log.lines().end() - 5, t.log.lines().end());
    EXPECT_EQ(tail, (std::vector<std::string>{"1.1", "2.05", "2.05", "2.05", "Found Version: 2.05 \n update: 2"}));
}

TEST_F(VersionCheckTest, UnusableBodyLogsOneReason) {
    const std::string url = serve("bad", "not json");
    EXPECT_EQ(check(url, "1.2"), -1);
    EXPECT_TRUE(t.log.contains("Version file from " + url + " not usable: the file is not JSON"));
}

// A value that is present but unusable never reads as 0: the check ends with -1 and one line
// naming the entry and the value, wherever the entry could have been the app's own.
TEST_F(VersionCheckTest, AnEntryThatCannotBeReadEndsTheCheckWithOneReason) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string body;
        std::int32_t code;
        const char* reason;  // the end of the one "not usable" line, or nullptr for none
    };
    // Entries are read in order up to the match. A bad "Version" in entry 0 ends the check
    // although entry 1 would match, while a bad "Update" beside version 1.1 does no harm, as that
    // entry is not the app's. 4294967298 is 2^32 + 2, so cutting it to 32 bits would give 2, a
    // forced update. A missing "Update" reads as 0, unlike one with an unusable value.
    const Case cases[] = {
        {"forced update written 2.0", R"({"appVersions":[{"Version":1.2,"Update":2.0}]})", -1,
         R"(not usable: entry 0: "Update" is 2.0, not a 32-bit integer)"},
        {"forced update as text", R"({"appVersions":[{"Version":1.2,"Update":"2"}]})", -1,
         R"(not usable: entry 0: "Update" is "2", not a 32-bit integer)"},
        {"update past 32 bits", R"({"appVersions":[{"Version":1.2,"Update":4294967298}]})", -1,
         R"(not usable: entry 0: "Update" is 4294967298, not a 32-bit integer)"},
        {"another version's update unusable", R"({"appVersions":[{"Version":1.1,"Update":"x"},{"Version":1.2,"Update":2}]})",
         2, nullptr},
        {"an unreadable version before the app's", R"({"appVersions":[{"Version":"1.1","Update":0},{"Version":1.2,"Update":0}]})",
         -1, R"(not usable: entry 0: "Version" is "1.1", not a number in the range of a 32-bit float)"},
        {"an entry that is not an object", R"({"appVersions":[[1.2,0],{"Version":1.2,"Update":0}]})", -1,
         "not usable: entry 0: the entry is an array, not an object"},
        {"a missing update still reads as 0", R"({"appVersions":[{"Version":1.2}]})", 0, nullptr},
        {"text after a zero byte", R"({"appVersions":[{"Version":1.2,"Update":0}]})"s + '\0' + R"({"more":1})", -1,
         "not usable: the file holds a zero byte"},
    };
    int n = 0;
    for (const Case& c : cases) {
        t.log.clear();
        const std::string url = serve("u" + std::to_string(n++), c.body);
        EXPECT_EQ(check(url, "1.2"), c.code) << c.what;
        // Gathers every "not usable" line, so a second reason for the same body fails the test as
        // well as a missing one.
        std::vector<std::string> reasons;
        for (const std::string& line : t.log.lines())
            if (line.find("not usable") != std::string::npos) reasons.push_back(line);
        if (!c.reason) {
            EXPECT_TRUE(reasons.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(reasons.size(), 1u) << c.what;
        EXPECT_EQ(reasons[0], "Version file from " + url + " " + c.reason) << c.what;
    }
}

// The body is outside text: it shows escaped on its one line and forges no line of the app's.
TEST_F(VersionCheckTest, TheReceivedBodyIsLoggedEscapedOnOneLine) {
    const std::string body = "{}\nApp is uptodate\nDialog shown: Update Available [UPDATE] [LATER]\x1b[2J";
    EXPECT_EQ(check(serve("forge", body), "1.2"), -1);
    EXPECT_TRUE(t.log.contains("Received: {}\\nApp is uptodate\\nDialog shown: Update Available [UPDATE] [LATER]\\x1b[2J"));
    // The escaped body still contains these texts inside its one line, so a plain search would
    // find them. The loop therefore looks for a line equal to the first text or beginning with the
    // second.
    for (const std::string& line : t.log.lines()) {
        EXPECT_NE(line, "App is uptodate");
        EXPECT_EQ(line.rfind("Dialog shown: ", 0), std::string::npos) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
}

TEST_F(VersionCheckTest, TransportFailuresLogTheTransportErrorAndGiveMinusOne) {
    // The closed port refuses the connection, while the hanging route accepts it and never
    // answers, so limits_ must end that request.
    for (const std::string& url :
         {"http://127.0.0.1:" + std::to_string(testing_support::closedLoopbackPort()) + "/v/x", server_.url("/hang")}) {
        t.log.clear();
        EXPECT_EQ(check(url, "1.2"), -1) << url;
        ASSERT_FALSE(t.log.lines().empty());
        // rfind with position 0 tests for a prefix: the transport error has to be the last line
        // logged.
        EXPECT_EQ(t.log.lines().back().rfind(" Error: ", 0), 0u) << t.log.lines().back();
        // No body arrived, so none may be reported as received.
        for (const std::string& line : t.log.lines()) EXPECT_EQ(line.rfind("Received: ", 0), std::string::npos);
    }
}

}  // namespace
