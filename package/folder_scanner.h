// Snapshots of a watched folder (folder_snapshot.h) taken on a thread of its own, so that the
// frame that asks for one never waits for the walk, however many files the folder holds.
//
// Threads and what each writes:
//   1. The main thread asks for a scan with ask(), handing over the snapshot of the files in
//      use. One scan is asked at a time: the next may be asked only after take().
//   2. The scan thread walks the folder and compares the result with the last snapshot it
//      took (the one given at construction, at first). It writes only its own last snapshot
//      and, under the mutex, the finished scan: the new snapshot when the folder differs from
//      the last one, with the files that differ from the snapshot in use. Then it sets the
//      finished flag and wakes whoever waits for the scan.
//   3. The main thread sees the flag in its frame (an atomic load, no lock while no scan has
//      finished) and takes the finished scan. Reading, checking and loading what changed are
//      the caller's, on the main thread; the scan thread never writes the log.
// Destroying the scanner sets the stop flag, which the walk looks at before each entry, and
// waits for the thread: a scan of a huge folder ends within one entry.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "package/folder_snapshot.h"

namespace package {

struct FolderScan {
    // The folder as the scan found it; null when it is as the scan before found it.
    std::shared_ptr<const FolderSnapshot> changedTo;
    // With `changedTo`: the files that differ from the snapshot in use, in path order; empty
    // when the folder is back to it.
    std::vector<std::string> changedFiles;
};

class FolderScanner {
public:
    // `seen` (not null): the folder as it was last looked at; the first scan is compared with
    // it. The scan thread starts here and waits for the first ask.
    FolderScanner(std::filesystem::path folder, std::shared_ptr<const FolderSnapshot> seen);
    ~FolderScanner();
    FolderScanner(const FolderScanner&) = delete;
    FolderScanner& operator=(const FolderScanner&) = delete;

    // Main thread. Asks for one scan, compared with `inUse` (not null) for its changed files;
    // ignored while a scan is asked and not yet taken.
    void ask(std::shared_ptr<const FolderSnapshot> inUse);
    // Main thread. A scan was asked and not yet taken.
    [[nodiscard]] bool asked() const { return asked_; }
    // Main thread. The scan asked for has finished and can be taken.
    [[nodiscard]] bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Main thread, once finished(): the finished scan; the next scan may be asked from here on.
    [[nodiscard]] FolderScan take();
    // Blocks until the scan asked for has finished (true at once when none is asked); false
    // when it has not within `timeout`. For tests and tools, which then take it in a frame.
    [[nodiscard]] bool waitUntilFinished(std::chrono::milliseconds timeout);

private:
    void scanLoop();

    const std::filesystem::path folder_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};

    // Shared between the threads, under `mutex_`.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::shared_ptr<const FolderSnapshot> inUse_;  // set by ask(), taken by the scan thread
    FolderScan scan_;                              // the finished scan, until take()

    // The main thread's own.
    bool asked_ = false;
    // The scan thread's own after construction.
    std::shared_ptr<const FolderSnapshot> seen_;

    std::thread thread_;  // last: started once every member above is in place
};

}  // namespace package
