// What the watch of a content package compares: the size and modification time of every
// regular file under a folder, at any depth, so that added and removed files count too.
// Hidden files and folders (a name beginning with '.') and editor backups (a name ending in
// '~') are left out: an editor's swap file or a version-control folder is not content.
//
// A walk reads the folder as it is while it walks: a file removed during the walk is simply
// not in it, one that cannot be read is left out, and a folder that cannot be read gives an
// empty snapshot. A walk given a stop flag looks at it before each entry, so that a walk of a
// huge folder ends within one entry of the flag being set.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace package {

struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// By path relative to the folder, with '/' between parts.
using FolderSnapshot = std::map<std::string, FileStamp>;

// The folder's files as they are now (empty when the folder cannot be read).
[[nodiscard]] FolderSnapshot snapshotFolder(const std::filesystem::path& folder);
// The same, or nothing when `stop` was found set before the walk ended.
[[nodiscard]] std::optional<FolderSnapshot> snapshotFolder(const std::filesystem::path& folder,
                                                           const std::atomic<bool>& stop);

// The files added, removed or changed from `before` to `after`, in path order.
[[nodiscard]] std::vector<std::string> changedFiles(const FolderSnapshot& before, const FolderSnapshot& after);

}  // namespace package
