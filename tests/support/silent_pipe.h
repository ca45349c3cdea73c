// A named pipe that nobody writes to, for code that must refuse to read one rather than wait
// for a writer. Should the code under test block opening it all the same, a guard thread opens
// and closes the writing end once a second, so the blocked open returns (to an empty read) and
// the test fails instead of hanging. The pipe is removed, and the guard stopped, on destruction.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace testing_support {

class SilentPipe {
public:
    explicit SilentPipe(std::filesystem::path path);
    ~SilentPipe();
    SilentPipe(const SilentPipe&) = delete;
    SilentPipe& operator=(const SilentPipe&) = delete;

    [[nodiscard]] bool made() const { return made_; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    bool made_ = false;
    std::mutex mutex_;
    std::condition_variable ending_;
    bool ended_ = false;
    std::thread guard_;
};

}  // namespace testing_support
