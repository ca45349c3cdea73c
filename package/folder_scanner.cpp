/*
 * Hands folder walks to one worker thread and passes each result back through a single slot. ask()
 * fills inUse_, which wakes scanLoop; the loop empties it, walks without holding the lock, and
 * stores scan_ before raising finished_. take() then clears scan_, finished_ and asked_, which
 * opens the next round.
 */
#include "package/folder_scanner.h"

namespace package {

FolderScanner::FolderScanner(std::filesystem::path folder, std::shared_ptr<const FolderSnapshot> seen)
    : folder_(std::move(folder)), seen_(std::move(seen)), thread_([this] { scanLoop(); }) {}

FolderScanner::~FolderScanner() {
    {
        // Locked although the flag is atomic: otherwise the thread could test its wait condition,
        // miss the change and sleep through the notification, leaving join() waiting forever.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FolderScanner::ask(std::shared_ptr<const FolderSnapshot> inUse) {
    if (asked_) return;
    asked_ = true;
    {
        std::lock_guard lock(mutex_);
        inUse_ = std::move(inUse);
    }
    changed_.notify_all();
}

FolderScan FolderScanner::take() {
    std::lock_guard lock(mutex_);
    FolderScan scan = std::move(scan_);
    scan_ = {};
    finished_.store(false, std::memory_order_relaxed);
    asked_ = false;
    return scan;
}

bool FolderScanner::waitUntilFinished(std::chrono::milliseconds timeout) {
    if (!asked_) return true;
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [this] { return finished_.load(); });
}

void FolderScanner::scanLoop() {
    for (;;) {
        std::shared_ptr<const FolderSnapshot> inUse;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || inUse_ != nullptr; });
            if (stopping_) return;
            inUse = std::move(inUse_);
            inUse_ = nullptr;
        }
        std::optional<FolderSnapshot> now = snapshotFolder(folder_, stopping_);
        // No snapshot means the walk saw stopping_, so the thread ends without publishing a scan.
        if (!now) return;
        FolderScan scan;
        if (*now != *seen_) {
            seen_ = std::make_shared<const FolderSnapshot>(std::move(*now));
            scan.changedTo = seen_;
            scan.changedFiles = changedFiles(*inUse, *seen_);
        }
        {
            std::lock_guard lock(mutex_);
            scan_ = std::move(scan);
            finished_.store(true, std::memory_order_release);
        }
        changed_.notify_all();
    }
}

}  // namespace package
