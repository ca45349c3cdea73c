/*
 * Forks the test process and links the two halves with two pipes, one per direction; each half
 * wraps its ends in a LineChannel. pid_ is positive only between a successful fork and the reaping
 * of the child, and wait, kill and the destructor all test it first. runUnprivileged builds on
 * this and learns the result from the exit code.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace testing_support {

bool LineChannel::writeLine(std::string_view line) const {
    std::string data(line);
    data += '\n';
    std::string_view left = data;
    while (!left.empty()) {
        const ssize_t n = ::write(writeFd_, left.data(), left.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        left.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::optional<std::string> LineChannel::readLine() {
    for (;;) {
        // One read can bring several lines or part of one: "ab\ncd" returns "ab" and leaves "cd"
        // for the next call.
        if (const auto end = buffered_.find('\n'); end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        const ssize_t n = readFd_ < 0 ? 0 : ::read(readFd_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        buffered_.append(chunk, static_cast<std::size_t>(n));
    }
}

void LineChannel::closeRead() {
    if (readFd_ >= 0) ::close(readFd_);
    readFd_ = -1;
}

void LineChannel::closeWrite() {
    if (writeFd_ >= 0) ::close(writeFd_);
    writeFd_ = -1;
}

ChildProcess::ChildProcess(const std::function<int(LineChannel&)>& body) {
    int toParent[2];
    int toChild[2];
    if (::pipe2(toParent, O_CLOEXEC) != 0 || ::pipe2(toChild, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for a child process";
        return;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ < 0) {
        ADD_FAILURE() << "fork failed";
        return;
    }
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl, so a changed parent id
        // reveals one that died before it.
        if (::getppid() != parent) ::_exit(1);
        ::close(toParent[0]);
        ::close(toChild[1]);
        // The other side's ends are closed by now; a write end kept open here would stop this side
        // from ever reading end of file.
        LineChannel own(toChild[0], toParent[1]);
        const int code = body(own);
        std::fflush(nullptr);
        ::_exit(code);
    }
    ::close(toParent[1]);
    ::close(toChild[0]);
    channel_ = LineChannel(toParent[0], toChild[1]);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) kill();
    channel_.closeRead();
    channel_.closeWrite();
}

int ChildProcess::wait() {
    if (pid_ <= 0) return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the number may go to another process, so it must not be signalled again.
    pid_ = -1;
    // An exit with 3 gives 3; SIGKILL, signal 9, gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

void ChildProcess::kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    wait();
}

void runUnprivileged(const std::string& dir, const std::function<void()>& body) {
    constexpr uid_t nobody = 65534;
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(dir.c_str(), nobody, nobody), 0);
    }
    ChildProcess child([&](LineChannel&) {
        // The user id goes last, because without root the group calls would be refused.
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            std::fprintf(stderr, "could not give up root's rights\n");
            return 2;
        }
        body();
        return ::testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(child.wait(), 0) << "the unprivileged part of the test failed (its messages are above)";
}

}  // namespace testing_support
