/*
 * Records the size and write time of each regular file under a folder, and lists the paths that
 * differ between two such records. A folder that cannot be opened gives an empty snapshot, not an
 * error.
 */
#include "package/folder_snapshot.h"

namespace package {

namespace fs = std::filesystem;

namespace {

bool leftOut(const fs::path& name) {
    const std::string text = name.string();
    return !text.empty() && (text.front() == '.' || text.back() == '~');
}

}  // namespace

std::optional<FolderSnapshot> snapshotFolder(const fs::path& folder, const std::atomic<bool>& stop) {
    FolderSnapshot snapshot;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // Every entry's path is the folder's path, then a separator, then the relative path.
    const std::size_t prefix = (folder / "").generic_string().size();
    // Every step reports through `ec`: a file removed during the walk is simply not in it.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (stop.load(std::memory_order_relaxed)) return std::nullopt;
        const fs::directory_entry& entry = *it;
        if (leftOut(entry.path().filename())) {
            // Skips everything below a left-out directory too, so nothing under ".git" is visited.
            if (entry.is_directory(ec)) it.disable_recursion_pending();
            // The loop condition reads the same `ec`; an error left in it would end the walk.
            ec.clear();
            continue;
        }
        std::error_code fileEc;
        if (!entry.is_regular_file(fileEc)) continue;
        FileStamp stamp;
        stamp.size = fs::file_size(entry.path(), fileEc);
        stamp.written = fs::last_write_time(entry.path(), fileEc);
        if (fileEc) continue;
        snapshot.emplace(entry.path().generic_string().substr(prefix), stamp);
    }
    return snapshot;
}

FolderSnapshot snapshotFolder(const fs::path& folder) {
    const std::atomic<bool> never{false};
    // Dereferencing is sound because only a set stop flag yields nullopt, and this one stays
    // false.
    return *snapshotFolder(folder, never);
}

std::vector<std::string> changedFiles(const FolderSnapshot& before, const FolderSnapshot& after) {
    std::vector<std::string> changed;
    auto b = before.begin();
    auto a = after.begin();
    // Walks both snapshots in step, relying on their shared path order: {a, b} against {b, c}
    // reports a as removed, compares b by its stamp, then reports c as added.
    while (b != before.end() || a != after.end()) {
        if (a == after.end() || (b != before.end() && b->first < a->first)) {
            changed.push_back((b++)->first);
        } else if (b == before.end() || a->first < b->first) {
            changed.push_back((a++)->first);
        } else {
            if (!(a->second == b->second)) changed.push_back(a->first);
            ++a;
            ++b;
        }
    }
    return changed;
}

}  // namespace package
