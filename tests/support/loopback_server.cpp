#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Bound on a hanging answer, should a test forget to release it and never end.
constexpr auto hangLimit = 30s;

// The server's writes do not suppress the broken-pipe signal, and tests close connections on
// purpose (bodies over a limit, time limits, requests dropped mid-transfer). That must end the
// write, not the test program. NOTE: the server's constructor sets the same process-wide
// disposition in the library version built on today; this does not rely on that side effect.
void ignoreBrokenPipesOnce() {
    static const bool ignored = [] {
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    ignoreBrokenPipesOnce();
    server_.set_keep_alive_timeout(keepAliveSeconds);
}

LoopbackServer::~LoopbackServer() {
    // Held handlers must answer first: the listener's thread joins its workers before it ends.
    releaseHanging();
    if (!listener_.joinable()) return;
    // stop() only takes effect once the server runs.
    while (!server_.is_running() && !listenEnded_) std::this_thread::yield();
    server_.stop();
    listener_.join();
}

LoopbackServer& LoopbackServer::get(const std::string& pattern, httplib::Server::Handler handler) {
    if (listener_.joinable()) {
        ADD_FAILURE() << "route " << pattern << " added after the server started; it is ignored";
        return *this;
    }
    server_.Get(pattern, std::move(handler));
    return *this;
}

LoopbackServer& LoopbackServer::addHangingRoute(const std::string& path) {
    return get(path, [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        releaseHanging_.wait_for(lock, hangLimit, [this] { return released_; });
        res.set_content("late", "text/plain");
    });
}

bool LoopbackServer::start() {
    if (listener_.joinable()) return port_ > 0;
    const int bound = server_.bind_to_any_port("127.0.0.1");
    if (bound <= 0) return false;
    port_ = bound;
    listener_ = std::thread([this] {
        (void)server_.listen_after_bind();
        listenEnded_ = true;
    });
    return true;
}

void LoopbackServer::releaseHanging() {
    {
        std::lock_guard lock(mutex_);
        released_ = true;
    }
    releaseHanging_.notify_all();
}

bool LoopbackServer::pace(std::chrono::milliseconds pause) {
    std::unique_lock lock(mutex_);
    return !releaseHanging_.wait_for(lock, pause, [this] { return released_; });
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int closedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

}  // namespace testing_support
