// A plain-socket server on 127.0.0.1 for the one answer an HTTP library will not give: it
// reads each request's head, sends fixed bytes (a head and part of a body, say) and then resets
// the connection (SO_LINGER 0), so the client meets "connection reset" in the middle of a body.
//
// It serves on a thread of its own and stops by itself: after maxConnections connections, after
// `lifetime`, or when destroyed, whichever comes first. Every wait on a socket is bounded, so
// the destructor never waits longer than one short poll.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

class ResettingServer {
public:
    static constexpr int maxConnections = 8;
    static constexpr std::chrono::seconds lifetime{30};

    explicit ResettingServer(std::string reply);
    ~ResettingServer();
    ResettingServer(const ResettingServer&) = delete;
    ResettingServer& operator=(const ResettingServer&) = delete;

    // Binds a free port and starts serving; false when no port could be bound.
    [[nodiscard]] bool start();
    // "http://127.0.0.1:<port><path>".
    [[nodiscard]] std::string url(const std::string& path) const;

private:
    void serve();
    void answer(int connection) const;

    std::string reply_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace testing_support
