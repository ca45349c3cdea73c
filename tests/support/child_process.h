// A forked copy of the test process that runs one function, with a line channel each way, so a
// test can run a second instance of something and talk to it.
//
// Order of events: the constructor forks; the child runs `body` and ends with _exit on what it
// returns (it never returns into the test framework, and it gets SIGKILL if the test process
// dies first); the parent reads and writes lines until it calls wait() or kill(). Destroying a
// ChildProcess kills and reaps a child still running, so a test that fails early ends cleanly.
// Nothing here waits for time: every wait is on a pipe or on the child's exit.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support {

// Lines over a pair of pipe ends; a line is everything up to "\n", which is not included.
class LineChannel {
public:
    LineChannel() = default;
    LineChannel(int readFd, int writeFd) : readFd_(readFd), writeFd_(writeFd) {}
    bool writeLine(std::string_view line) const;
    // The next line, or nothing once the other side has closed its end.
    std::optional<std::string> readLine();
    void closeRead();
    void closeWrite();
    [[nodiscard]] int writeFd() const { return writeFd_; }

private:
    int readFd_ = -1;
    int writeFd_ = -1;
    std::string buffered_;
};

class ChildProcess {
public:
    explicit ChildProcess(const std::function<int(LineChannel&)>& body);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The parent's end: lines from the child's channel, lines to it.
    [[nodiscard]] LineChannel& channel() { return channel_; }
    [[nodiscard]] pid_t pid() const { return pid_; }
    // Waits for the child to end; its exit code, or 128 + the signal that ended it.
    int wait();
    // SIGKILL, then waits. Lines the child wrote before it died can still be read.
    void kill();

private:
    pid_t pid_ = -1;
    LineChannel channel_;
};

// Runs `body` in a child process without root's rights (as user and group 65534 when the tests
// run as root, so file permissions apply), after giving that user `dir`. The body may use
// GoogleTest assertions: their failures are printed by the child and fail this test too.
void runUnprivileged(const std::string& dir, const std::function<void()>& body);

}  // namespace testing_support
