// The HTTP client of the desktop host, on libcurl's multi interface: each request owns one
// multi handle with one transfer, and each poll makes exactly one non-blocking
// curl_multi_perform call followed by reading its completion messages, so a frame never waits
// for the network. The time limits, the low-speed cut-off and the body limit of each request's
// HttpOptions are enforced by its transfer itself; redirects are followed (at most 5, to http and https only,
// never to file, and from https only to https). file:// addresses are read by readFileUrl
// inside get(), without blocking. Transport failures carry libcurl's own error text.
#pragma once

#include <string_view>

#include "platform/engine/http.h"

namespace engine {

class CurlHttpClient final : public HttpClient {
public:
    [[nodiscard]] std::unique_ptr<HttpRequest> get(std::string url, const HttpOptions& options) override;
};

// The schemes a redirect from `url` may lead to: "https" from an https address (a secure
// request never goes on in the clear), "http,https" from any other.
[[nodiscard]] const char* redirectProtocolsFor(std::string_view url);

}  // namespace engine
