// HTTP GET of a small text file, advanced by polling once a frame on the main thread.
//
// Each request carries its own limits (HttpOptions), given by the code that asks for it: the
// caller knows how long its answer may take, the client that carries it out does not.
//
// Order of events: get() creates the request and takes the transfer's first non-blocking step;
// each poll() takes one more step and returns true once the transfer has ended; from then on
// result() holds the outcome and further polls return true at once without doing anything.
// Completion is only ever seen through poll(), so a caller that polls once a frame sees it at a
// frame. No call blocks, and no thread is started for a request.
//
// Outcome: a transport failure (no connection, name not resolved, refused or broken
// connection, a time limit expired, a transfer too slow for too long, a body over the size
// limit, a protocol that is not allowed, a file:// address that is not a regular file) gives
// transportOk false, status 0, an empty body and the transport's error text.
// Any answer the server gave, whatever its status (404 and 500 included), gives transportOk
// true, the status and the body. A file:// read that succeeds reports status 200.
//
// Destroying a request at any time, also mid-transfer, ends its transfer and frees everything
// it held. Requests do not depend on the client that made them and may outlive it.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// The limits of one request. Zero for a time limit means no limit.
//
// The total time limit is the one bound that holds whatever the server does: it counts from
// get() and covers the connection, the wait for the head and the whole body. The low-speed
// cut-off ends a stalled or crawling transfer sooner; it compares the transfer's speed with a
// strict "fewer than", so a threshold of 1 byte a second cuts only a transfer that has stopped
// dead, never a server that drips one byte a second.
struct HttpOptions {
    // Time allowed to set up the connection.
    std::chrono::milliseconds connectTimeLimit{std::chrono::seconds(10)};
    // Time allowed for the whole transfer, connection included.
    std::chrono::milliseconds totalTimeLimit{std::chrono::seconds(30)};
    // Largest body accepted; a larger one is refused as soon as it is seen to exceed this.
    std::size_t maxBodyBytes = std::size_t{1} << 20;
    // A transfer that moves fewer than lowSpeedBytesPerSecond for all of lowSpeedTimeLimit (in
    // whole seconds, rounded up) is cut off. Zero for either: no cut-off.
    std::size_t lowSpeedBytesPerSecond = 1;
    std::chrono::milliseconds lowSpeedTimeLimit{std::chrono::seconds(10)};
};

struct HttpResult {
    bool transportOk = false;
    long status = 0;
    std::string body;
    std::string error;

    // A transport success with a 2xx status.
    [[nodiscard]] bool succeeded() const { return transportOk && status >= 200 && status < 300; }

    [[nodiscard]] static HttpResult response(long status, std::string body);
    [[nodiscard]] static HttpResult transportFailure(std::string error);
};

class HttpRequest {
public:
    virtual ~HttpRequest() = default;

    // Advances the transfer without blocking; true once it has ended.
    [[nodiscard]] virtual bool poll() = 0;
    [[nodiscard]] virtual bool done() const = 0;
    // The outcome once done() is true; before that, a transport failure "request not finished".
    [[nodiscard]] virtual const HttpResult& result() const = 0;
    [[nodiscard]] virtual const std::string& url() const = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // Allowed schemes: http, https and file. HTTPS always verifies the certificate and host,
    // and its redirects may only lead to https again. A file:// address is read only when it
    // names a regular file, and never blocks (a pipe or a device is refused). `options` bound
    // this request alone.
    [[nodiscard]] virtual std::unique_ptr<HttpRequest> get(std::string url, const HttpOptions& options) = 0;
};

// The text used for a body over the size limit.
[[nodiscard]] std::string bodyTooLargeError(std::size_t maxBodyBytes);

}  // namespace engine
