// A scripted HTTP client for tests and headless runs. Each URL can be given an outcome and a
// number of polls N: a request for it ends at its N-th poll (N below 1 counts as 1) with that
// outcome, whatever the request's limits say. A URL without a script ends at its first poll with a transport failure that names
// the URL. The client records every URL asked for, in order, and counts the requests that are
// still alive, so a test can check that its code releases each request.
#pragma once

#include "platform/engine/http.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FakeHttpClient final : public HttpClient {
public:
    struct Script {
        HttpResult result;
        int pollsUntilDone = 1;
    };

    void script(const std::string& url, HttpResult result, int pollsUntilDone = 1);

    [[nodiscard]] std::unique_ptr<HttpRequest> get(std::string url, const HttpOptions& options) override;

    [[nodiscard]] const std::vector<std::string>& requestedUrls() const { return requested_; }
    // Requests made by this client and not yet destroyed.
    [[nodiscard]] int liveRequests() const { return *live_; }

private:
    std::map<std::string, Script> scripts_;
    std::vector<std::string> requested_;
    // Shared with the requests, which may outlive the client.
    std::shared_ptr<int> live_ = std::make_shared<int>(0);
};

}  // namespace engine
