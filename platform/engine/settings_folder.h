// The settings folder on disk: its advisory lock, the bounded read of the settings file, the
// numbered backups of damaged files and the atomic replacement of the file.
//
// Every operation works relative to the folder as it was opened, and reports what happened with
// the system's error number; none of them writes to the log (the settings store decides what the
// user is told). Writes are for the holder of the lock: it is the only process that saves, keeps
// files aside or removes leftovers in the folder. Another instance may still read.
//
// Order of events in one replace():
//   1. a new temporary file with a unique name is created, with the mode of the file it will
//      replace (0600 for a first file);
//   2. the text is written and flushed to disk;
//   3. it is renamed over the settings file, and the folder is flushed so the rename is durable.
// A kill at any point leaves the old file or the new one; a temporary file left by a kill is
// removed by the next holder of the lock (removeLeftovers()).
//
// keepAside() renames the file to the next free `<name>.damaged.<n>` (never over an earlier one)
// and flushes the folder, so the backup is on disk before anything can take the file's place.
// Only the newest `keptBackups` are kept.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SettingsFolder {
public:
    static constexpr std::size_t maxFileBytes = 1024 * 1024;
    static constexpr int keptBackups = 5;

    enum class Access {
        locked,         // this instance holds the lock and may write
        lockedByOther,  // another instance holds it: read only
        notCreated,     // the folder was missing and could not be created
        notOpened,      // the folder could not be opened
        notLocked,      // the lock could not be taken for another reason than an instance
    };

    SettingsFolder() = default;
    // Opens `dir` (creating it when missing) and tries once, without waiting, for its lock.
    SettingsFolder(std::filesystem::path dir, std::string fileName);
    ~SettingsFolder();
    SettingsFolder(SettingsFolder&& other) noexcept;
    SettingsFolder& operator=(SettingsFolder&&) = delete;
    SettingsFolder(const SettingsFolder&) = delete;
    SettingsFolder& operator=(const SettingsFolder&) = delete;

    [[nodiscard]] Access access() const { return access_; }
    [[nodiscard]] int accessError() const { return accessError_; }
    [[nodiscard]] bool isLocked() const { return access_ == Access::locked; }
    [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
    [[nodiscard]] const std::string& fileName() const { return fileName_; }

    struct Read {
        enum class Outcome {
            bytes,            // `bytes` holds the whole file
            missing,          // no file: a first run
            folderNotEntered, // the folder cannot be searched (`error`)
            unreadable,       // the file exists but could not be opened or read (`error`)
            notRegular,       // a pipe, a device, a folder ... at the file's name
            tooLarge,         // more than maxFileBytes
        };
        Outcome outcome = Outcome::missing;
        int error = 0;
        std::string bytes;
    };
    [[nodiscard]] Read read() const;

    struct Aside {
        enum class Outcome {
            kept,        // renamed to `name` and flushed to disk
            notMoved,    // the rename failed (`error`); the file is where it was
            notFlushed,  // renamed to `name`, but flushing the folder failed (`error`)
        };
        Outcome outcome = Outcome::notMoved;
        int error = 0;
        std::string name;
    };
    Aside keepAside();

    // Returns 0 or the error number of the step that failed; on failure the old file is as it
    // was and no temporary file of this call is left.
    int replace(std::string_view text);

    // Removes temporary files that an earlier save of this app left behind.
    void removeLeftovers();

private:
    std::filesystem::path dir_;
    std::string fileName_;
    int dirFd_ = -1;
    Access access_ = Access::notOpened;
    int accessError_ = 0;
};

}  // namespace engine
