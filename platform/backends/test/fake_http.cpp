/*
 * Answers requests from a table of scripts instead of a network. get() copies the script for the
 * URL into a new request, which counts its own polls and from then on needs nothing of the client
 * but the shared live counter.
 */
#include "platform/backends/test/fake_http.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

class FakeHttpRequest final : public HttpRequest {
public:
    FakeHttpRequest(std::string url, FakeHttpClient::Script script, std::shared_ptr<int> live)
        : url_(std::move(url)), script_(std::move(script)), live_(std::move(live)) {
        ++*live_;
    }
    ~FakeHttpRequest() override { --*live_; }
    FakeHttpRequest(const FakeHttpRequest&) = delete;
    FakeHttpRequest& operator=(const FakeHttpRequest&) = delete;

    bool poll() override {
        if (done_) return true;
        // With pollsUntilDone at 3, two polls return false and the third delivers the result.
        if (++polls_ >= std::max(1, script_.pollsUntilDone)) {
            // The result can be moved out because the done_ check above lets this run only once.
            result_ = std::move(script_.result);
            done_ = true;
        }
        return done_;
    }
    bool done() const override { return done_; }
    const HttpResult& result() const override { return result_; }
    const std::string& url() const override { return url_; }

private:
    std::string url_;
    FakeHttpClient::Script script_;
    std::shared_ptr<int> live_;
    int polls_ = 0;
    bool done_ = false;
    HttpResult result_ = HttpResult::transportFailure("request not finished");
};

}  // namespace

void FakeHttpClient::script(const std::string& url, HttpResult result, int pollsUntilDone) {
    // A second script for the same URL replaces the first; requests already made keep their copy.
    scripts_[url] = Script{std::move(result), pollsUntilDone};
}

std::unique_ptr<HttpRequest> FakeHttpClient::get(std::string url, const HttpOptions&) {
    requested_.push_back(url);
    Script script;
    if (const auto it = scripts_.find(url); it != scripts_.end()) {
        // Copied, not moved, so the same script answers repeated requests.
        script = it->second;
    } else {
        script.result = HttpResult::transportFailure("No scripted answer for " + url);
    }
    return std::make_unique<FakeHttpRequest>(std::move(url), std::move(script), live_);
}

}  // namespace engine
