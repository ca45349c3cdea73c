// The HTTP client of the desktop host, on libcurl's multi interface: each request owns one
// multi handle with one transfer, and each poll makes exactly one non-blocking
// curl_multi_perform call followed by reading its completion messages, so a frame never waits
// for the network. The time limits and the body limit of HttpOptions are enforced by the
// transfer itself; redirects are followed (at most 5, to http and https only, never to file).
// Transport failures carry libcurl's own error text.
#pragma once

#include "platform/engine/http.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpOptions options = {});

    [[nodiscard]] std::unique_ptr<HttpRequest> get(std::string url) override;
    [[nodiscard]] const HttpOptions& options() const { return options_; }

private:
    HttpOptions options_;
};

}  // namespace engine
