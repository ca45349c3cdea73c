// A real HTTP server on 127.0.0.1, on a free port, for the length of one test.
//
// Order of use: construct, register routes with `get` (and `addHangingRoute`), then `start`.
// Routes are fixed once the listener runs: the server's route table is not guarded against a
// change while requests are matched, so `get` after `start` is reported as a test failure and
// ignored. Route handlers run on the server's own threads.
//
// The destructor releases every hanging request, stops the server and joins its thread; it
// never waits out a hang and is safe whether or not `start` ran or succeeded, so a test that
// fails early still ends cleanly. Declare whatever the handlers read before the server, so it
// outlives the server's threads.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
public:
    // Connections kept alive end after this long once the server stops.
    static constexpr int keepAliveSeconds = 1;

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Adds a GET route; `pattern` is a regular expression over the path.
    LoopbackServer& get(const std::string& pattern, httplib::Server::Handler handler);

    // Adds a GET route that holds its answer ("late") back until `releaseHanging` or the
    // destructor, so clients can run into their time limits.
    LoopbackServer& addHangingRoute(const std::string& path = "/hang");

    // Binds to a free port on 127.0.0.1 and starts listening on a thread of its own. Returns
    // false (and the port stays 0) when no port could be bound.
    [[nodiscard]] bool start();

    // Lets every held request answer now, and every later one at once.
    void releaseHanging();

    // For handlers that pace their answer: waits `pause`, or less once the server is being
    // released, and tells whether the handler may go on (false once released). A handler that
    // loops on it ends as soon as the test does.
    [[nodiscard]] bool pace(std::chrono::milliseconds pause);

    [[nodiscard]] int port() const { return port_; }
    // "http://127.0.0.1:<port><path>"; `path` starts with "/".
    [[nodiscard]] std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    std::mutex mutex_;
    std::condition_variable releaseHanging_;
    bool released_ = false;
    std::atomic<bool> listenEnded_{false};
    int port_ = 0;
    std::thread listener_;
};

// A port on 127.0.0.1 that nothing listens on: bound, read back, then closed again. 0 when no
// port could be bound.
[[nodiscard]] int closedLoopbackPort();

}  // namespace testing_support
