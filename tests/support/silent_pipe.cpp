/*
 * Makes a FIFO and runs a thread beside it that frees a reader stuck in open, until the destructor
 * ends the thread, joins it and then removes the path.
 */
#include "support/silent_pipe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

namespace testing_support {

SilentPipe::SilentPipe(std::filesystem::path path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    guard_ = std::thread([this] {
        std::unique_lock lock(mutex_);
        while (!ending_.wait_for(lock, std::chrono::seconds(1), [this] { return ended_; })) {
            // Succeeds only while a reader waits in its open, and lets that open return.
            const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
        }
    });
}

SilentPipe::~SilentPipe() {
    {
        // Set under the mutex, so the guard cannot miss the change between testing ended_ and
        // going to sleep.
        std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ending_.notify_all();
    guard_.join();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

}  // namespace testing_support
