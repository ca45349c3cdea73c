/*
 * Exercises a scripted HTTP client that needs no network: an answer is registered for a URL, get
 * hands out a request, and the request moves on only when it is polled.
 */
#include "platform/backends/test/fake_http.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FakeHttpClient, ScriptedRequestEndsAtItsNthPollWithItsResult) {
    FakeHttpClient client;
    // The 3 is the poll at which the request ends: two polls return false, the third returns true,
    // and a fourth still does. Status 500 leaves transportOk true, because a response did arrive.
    client.script("http://host/version.json", HttpResult::response(500, "body"), 3);
    const auto request = client.get("http://host/version.json", {});
    EXPECT_FALSE(request->poll());
    EXPECT_FALSE(request->poll());
    EXPECT_FALSE(request->done());
    EXPECT_TRUE(request->poll());
    EXPECT_TRUE(request->poll());
    const HttpResult& result = request->result();
    EXPECT_TRUE(result.transportOk);
    EXPECT_EQ(result.status, 500);
    EXPECT_EQ(result.body, "body");
}

TEST(FakeHttpClient, UnscriptedUrlFailsAtTheFirstPollNamingTheUrl) {
    FakeHttpClient client;
    const auto request = client.get("http://host/other", {});
    EXPECT_TRUE(request->poll());
    EXPECT_FALSE(request->result().transportOk);
    EXPECT_EQ(request->result().error, "No scripted answer for http://host/other");
}

TEST(FakeHttpClient, RecordsUrlsAndCountsLiveRequestsBeyondItsOwnLifetime) {
    std::unique_ptr<HttpRequest> kept;
    {
        FakeHttpClient client;
        client.script("a", HttpResult::response(200, "x"), 0);
        {
            const auto first = client.get("a", {});
            kept = client.get("b", {});
            EXPECT_EQ(client.liveRequests(), 2);
        }
        EXPECT_EQ(client.liveRequests(), 1);
        EXPECT_EQ(client.requestedUrls(), (std::vector<std::string>{"a", "b"}));
    }
    // The client has been destroyed by now, so polling and releasing the kept request must not
    // depend on it being alive.
    EXPECT_TRUE(kept->poll());
    kept.reset();
}

}  // namespace
}  // namespace engine
