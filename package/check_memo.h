// What a content package's check found, remembered between runs so that an unchanged package
// is not checked again at every start: a package passes once, and while its folders hold the
// same files it passes without a check, with the same warnings.
//
// A memory is one file under the cache folder, named by what it is about: the checker (the
// program that checked, which the caller names so that a new build checks anew) and the folders
// the check read (the package's and the build's generated ones). It holds every file of those
// folders as the folder snapshot sees it (package/folder_snapshot.h: size and modification
// time) with a hash of its bytes, and the warnings. Recalling compares the folders as they are
// now: the same stamps pass at once; a file whose stamp changed is hashed, and only the same
// bytes still pass (the memory is then rewritten with the new stamps). A file added or removed,
// or one of other bytes, means no answer. A memory that is damaged, foreign, of another
// checker or of other folders is ignored, never trusted, and rewritten after the next check.
//
// Only a pass is remembered: a package with problems is checked at every start, so its problem
// lines are always the check's own. The file is a memo file (platform/engine/memo_file.h); a
// memory that cannot be written is simply not kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "package/folder_snapshot.h"
#include "package/problem.h"

namespace package {

// $XDG_CACHE_HOME/ar-companion, or ~/.cache/ar-companion; empty when neither is known.
[[nodiscard]] std::filesystem::path userCacheFolder();

class CheckMemo {
public:
    // A memory kept in `cacheFolder` (made when first written) for `checker` over `folders`.
    CheckMemo(std::filesystem::path cacheFolder, std::string checker, std::vector<std::filesystem::path> folders);

    // The warnings of the last pass, when the folders hold what they held then; nullopt otherwise.
    // The folders are looked at here, once: remember() keeps what this saw.
    [[nodiscard]] std::optional<Problems> recall();

    // Remembers that the folders, as recall() saw them, pass with `warnings`; nothing is kept
    // when a file changed since recall() looked.
    void remember(const Problems& warnings);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    struct Entry {
        FileStamp stamp;
        std::uint64_t hash = 0;
    };
    // By folder index, then path relative to it.
    using Files = std::vector<std::map<std::string, Entry>>;

    [[nodiscard]] std::optional<std::pair<Files, Problems>> read() const;
    void write(const Files& files, const Problems& warnings) const;

    std::filesystem::path cacheFolder_;
    std::string checker_;
    std::vector<std::filesystem::path> folders_;
    std::filesystem::path file_;
    std::vector<FolderSnapshot> seen_;
    Files known_;  // the hashes of the memory read by recall(), to spare hashing unchanged files
};

}  // namespace package
