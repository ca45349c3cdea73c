/*
 * Answers each connection on a loopback port with one fixed reply and then resets it. start binds
 * and listens before it launches the thread, so url is usable and clients can connect as soon as
 * it returns true. That single thread serves connections one after another until their limit, the
 * lifetime or the destructor's stopping_ flag ends it.
 */
#include "support/resetting_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace testing_support {
namespace {

using namespace std::chrono_literals;

// Waits are cut into slices this long so that the loops look at stopping_ and their time limits
// even when nothing arrives.
constexpr int pollMilliseconds = 50;
constexpr std::size_t maxHeadBytes = 64 * 1024;
constexpr auto headTimeLimit = 2s;

bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, pollMilliseconds) > 0 && (p.revents & POLLIN) != 0;
}

}  // namespace

ResettingServer::ResettingServer(std::string reply) : reply_(std::move(reply)) {}

ResettingServer::~ResettingServer() {
    // The thread is joined before the listener is closed, so it never polls a descriptor that is
    // already gone.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    if (listener_ >= 0) ::close(listener_);
}

bool ResettingServer::start() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, maxConnections) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return false;
    // Binding to port 0 let the system choose, so the real port is read back from the socket.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
    return true;
}

std::string ResettingServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ResettingServer::serve() {
    const auto end = std::chrono::steady_clock::now() + lifetime;
    for (int served = 0; served < maxConnections && !stopping_ && std::chrono::steady_clock::now() < end;) {
        if (!readable(listener_)) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        ++served;
        answer(connection);
    }
}

// Reads up to the end of the request head (bounded in size and time), sends the reply and
// resets the connection.
void ResettingServer::answer(int connection) const {
    // The whole head is searched after each read, so a blank line split between two reads is still
    // found. On a limit or an early close the reply is sent all the same.
    std::string head;
    const auto end = std::chrono::steady_clock::now() + headTimeLimit;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < maxHeadBytes && !stopping_ &&
           std::chrono::steady_clock::now() < end) {
        if (!readable(connection)) continue;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        head.append(buffer, static_cast<std::size_t>(got));
    }
    (void)::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    // Lingering switched on with a time of zero makes close send a reset instead of the normal end
    // of a connection.
    const linger reset{1, 0};
    (void)::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(connection);
}

}  // namespace testing_support
