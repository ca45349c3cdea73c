#include "platform/engine/settings_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::string_view damagedInfix = ".damaged.";
constexpr std::string_view tempInfix = ".tmp-";
constexpr std::size_t tempSuffixLength = 8;
constexpr std::string_view tempAlphabet = "abcdefghijklmnopqrstuvwxyz0123456789";

std::vector<std::string> namesIn(int dirFd) {
    std::vector<std::string> names;
    // A fresh open file description: reading it moves no shared offset, closing it keeps the lock.
    const int fd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// The number n of a name `prefix` + n, if it is one.
std::optional<long> numberAfter(std::string_view name, std::string_view prefix) {
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || !name.starts_with(prefix)) return std::nullopt;
    long n = 0;
    for (char c : name.substr(prefix.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

bool isTempName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + tempSuffixLength || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                       [](char c) { return tempAlphabet.find(c) != std::string_view::npos; });
}

std::string randomSuffix() {
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) {
        // Without the system's randomness the pid and a counter still keep names apart between
        // instances and calls; O_EXCL catches the rest.
        static std::uint64_t counter = 0;
        bits = (static_cast<std::uint64_t>(::getpid()) << 32) ^ ++counter;
    }
    std::string suffix;
    for (std::size_t i = 0; i < tempSuffixLength; ++i, bits /= tempAlphabet.size())
        suffix += tempAlphabet[bits % tempAlphabet.size()];
    return suffix;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Renames without ever replacing an existing entry: EEXIST when `to` is taken.
int renameNoReplace(int dirFd, const std::string& from, const std::string& to) {
    if (::renameat2(dirFd, from.c_str(), dirFd, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: the lock keeps other instances of this app
    // out, so a name found free stays free until the rename.
    struct stat st;
    if (::fstatat(dirFd, to.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(dirFd, from.c_str(), dirFd, to.c_str()) == 0 ? 0 : errno;
}

void removeEntry(int dirFd, const std::string& name) {
    if (::unlinkat(dirFd, name.c_str(), 0) != 0 && errno == EISDIR) ::unlinkat(dirFd, name.c_str(), AT_REMOVEDIR);
}

}  // namespace

SettingsFolder::SettingsFolder(std::filesystem::path dir, std::string fileName)
    : dir_(std::move(dir)), fileName_(std::move(fileName)) {
    dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd_ < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        if (ec) {
            access_ = Access::notCreated;
            accessError_ = ec.value();
            return;
        }
        dirFd_ = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    if (dirFd_ < 0) {
        access_ = Access::notOpened;
        accessError_ = errno;
        return;
    }
    // A lock on the folder's own open file description: it lasts while this object keeps the
    // folder open, the system drops it when the process dies, and a second open of the folder
    // (another instance, or another store in this process) cannot take it meanwhile.
    while (::flock(dirFd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        accessError_ = errno;
        access_ = errno == EWOULDBLOCK ? Access::lockedByOther : Access::notLocked;
        return;
    }
    access_ = Access::locked;
}

SettingsFolder::~SettingsFolder() {
    if (dirFd_ >= 0) ::close(dirFd_);
}

SettingsFolder::SettingsFolder(SettingsFolder&& other) noexcept
    : dir_(std::move(other.dir_)),
      fileName_(std::move(other.fileName_)),
      dirFd_(std::exchange(other.dirFd_, -1)),
      access_(std::exchange(other.access_, Access::notOpened)),
      accessError_(other.accessError_) {}

SettingsFolder::Read SettingsFolder::read() const {
    using Outcome = Read::Outcome;
    Read result;
    auto failed = [&](Outcome outcome, int error) {
        result.outcome = outcome;
        result.error = error;
        result.bytes.clear();
        return result;
    };
    struct stat st;
    // Look before opening: opening a device or a pipe can block or act on the device.
    if (::fstatat(dirFd_, fileName_.c_str(), &st, 0) != 0) {
        if (errno == ENOENT) return failed(Outcome::missing, 0);
        return failed(errno == EACCES ? Outcome::folderNotEntered : Outcome::unreadable, errno);
    }
    if (!S_ISREG(st.st_mode)) return failed(Outcome::notRegular, 0);
    if (static_cast<std::size_t>(st.st_size) > maxFileBytes) return failed(Outcome::tooLarge, 0);

    // Non-blocking in case something else took the name between the look and the open.
    const int fd = ::openat(dirFd_, fileName_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed(Outcome::unreadable, errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return failed(Outcome::notRegular, 0);
    }
    // Read one byte past the cap, so a file that grew since the look is caught too.
    result.bytes.resize(maxFileBytes + 1);
    std::size_t got = 0;
    while (got < result.bytes.size()) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(Outcome::unreadable, error);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxFileBytes) return failed(Outcome::tooLarge, 0);
    result.bytes.resize(got);
    result.outcome = Outcome::bytes;
    return result;
}

SettingsFolder::Aside SettingsFolder::keepAside() {
    using Outcome = Aside::Outcome;
    Aside aside;
    const std::string prefix = fileName_ + std::string(damagedInfix);
    const std::vector<std::string> names = namesIn(dirFd_);
    long newest = 0;
    for (const std::string& name : names)
        if (auto n = numberAfter(name, prefix)) newest = std::max(newest, *n);

    long number = newest + 1;
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt, ++number)
        error = renameNoReplace(dirFd_, fileName_, prefix + std::to_string(number));
    if (error != 0) {
        aside.error = error;
        return aside;
    }
    const long kept = number - 1;
    aside.name = prefix + std::to_string(kept);
    if (::fsync(dirFd_) != 0) {
        aside.outcome = Outcome::notFlushed;
        aside.error = errno;
        return aside;
    }
    aside.outcome = Outcome::kept;
    for (const std::string& name : names)
        if (auto n = numberAfter(name, prefix); n && *n <= kept - keptBackups) removeEntry(dirFd_, name);
    return aside;
}

int SettingsFolder::replace(std::string_view text) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = fileName_ + std::string(tempInfix) + randomSuffix();
        fd = ::openat(dirFd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return errno;

    auto failed = [&](int error) {
        if (fd >= 0) ::close(fd);
        ::unlinkat(dirFd_, temp.c_str(), 0);
        return error;
    };
    struct stat old;
    if (::fstatat(dirFd_, fileName_.c_str(), &old, 0) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, old.st_mode & 07777) != 0)
        return failed(errno);
    if (!writeAll(fd, text) || ::fsync(fd) != 0) return failed(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return failed(errno);
    if (::renameat(dirFd_, temp.c_str(), dirFd_, fileName_.c_str()) != 0) return failed(errno);
    // The new file is in place; flushing the folder makes the rename itself survive a power cut.
    ::fsync(dirFd_);
    return 0;
}

void SettingsFolder::removeLeftovers() {
    const std::string legacyTemp = fileName_ + ".tmp";
    const std::string prefix = fileName_ + std::string(tempInfix);
    for (const std::string& name : namesIn(dirFd_)) {
        if (name != legacyTemp && !isTempName(name, prefix)) continue;
        // Only regular files: a folder or anything else of that name was not made by a save.
        struct stat st;
        if (::fstatat(dirFd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            ::unlinkat(dirFd_, name.c_str(), 0);
    }
}

}  // namespace engine
