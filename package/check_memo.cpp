/*
 * Lets a caller skip a check by comparing the folders' present sizes and times with those stored
 * at the last pass. recall takes the snapshot, reads the memory and answers with its warnings or
 * with nothing; after a check that passed, remember writes the new warnings beside that snapshot.
 * The two share seen_ and known_, so remember has to follow a recall on the same object.
 */
#include "package/check_memo.h"

#include <cstdlib>

#include "platform/engine/memo_file.h"

namespace package {

namespace fs = std::filesystem;

namespace {

// read and write both name this kind and must agree on the order of the entries, so a change to
// one needs the same change in the other.
constexpr std::string_view memoKind = "check memo 1";

}  // namespace

fs::path userCacheFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "ar-companion";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "ar-companion";
    return {};
}

CheckMemo::CheckMemo(fs::path cacheFolder, std::string checker, std::vector<fs::path> folders)
    : cacheFolder_(std::move(cacheFolder)), checker_(std::move(checker)), folders_(std::move(folders)) {
    // The zero character keeps neighbouring parts apart: without it the folders "a", "bc" and
    // "ab", "c" would give the same key. Folder order counts too.
    std::string key = checker_;
    for (const fs::path& f : folders_) {
        key += '\0';
        key += f.string();
    }
    file_ = cacheFolder_ / (engine::hashText(engine::fnv1a(key)) + ".memo");
}

std::optional<std::pair<CheckMemo::Files, Problems>> CheckMemo::read() const {
    std::optional<engine::MemoReader> memory = engine::MemoReader::open(file_, memoKind);
    if (!memory) return std::nullopt;
    engine::MemoReader& fields = *memory;
    const std::optional<std::string_view> checker = fields.next();
    const auto folderCount = fields.number<std::size_t>();
    // The file name is only a hash of checker and folders, so both are compared in full here; two
    // keys with the same hash cannot answer for each other.
    if (!checker || *checker != checker_ || !folderCount || *folderCount != folders_.size()) return std::nullopt;
    Files files(folders_.size());
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        const std::optional<std::string_view> folder = fields.next();
        const auto count = fields.number<std::size_t>();
        if (!folder || *folder != folders_[f].string() || !count) return std::nullopt;
        for (std::size_t i = 0; i < *count; ++i) {
            const std::optional<std::string_view> path = fields.next();
            const auto size = fields.number<std::uintmax_t>();
            const auto written = fields.number<long long>();
            const auto hash = fields.number<std::uint64_t>();
            // One missing or unreadable entry discards the whole memory; a partly read one is
            // never returned.
            if (!path || !size || !written || !hash) return std::nullopt;
            Entry entry;
            entry.stamp.size = *size;
            // The time was stored as a bare tick count of the file clock and is rebuilt from it,
            // so it compares equal to a fresh stamp without rounding.
            entry.stamp.written = fs::file_time_type(fs::file_time_type::duration(*written));
            entry.hash = *hash;
            files[f].emplace(std::string(*path), entry);
        }
    }
    Problems warnings;
    const auto warningCount = fields.number<std::size_t>();
    if (!warningCount) return std::nullopt;
    for (std::size_t i = 0; i < *warningCount; ++i) {
        const auto file = fields.next(), pointer = fields.next(), message = fields.next();
        if (!file || !pointer || !message) return std::nullopt;
        warnings.push_back({std::string(*file), std::string(*pointer), std::string(*message)});
    }
    if (!fields.done()) return std::nullopt;
    return std::pair{std::move(files), std::move(warnings)};
}

void CheckMemo::write(const Files& files, const Problems& warnings) const {
    engine::MemoWriter memory(memoKind);
    memory.add(checker_);
    memory.add(std::uint64_t{folders_.size()});
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        memory.add(folders_[f].string());
        memory.add(std::uint64_t{files[f].size()});
        for (const auto& [path, entry] : files[f]) {
            memory.add(path);
            memory.add(std::uint64_t{entry.stamp.size});
            memory.add(std::int64_t{entry.stamp.written.time_since_epoch().count()});
            memory.add(entry.hash);
        }
    }
    memory.add(std::uint64_t{warnings.size()});
    for (const Problem& w : warnings) {
        memory.add(w.file);
        memory.add(w.pointer);
        memory.add(w.message);
    }
    // A memory that cannot be written is simply not kept: the next start checks again.
    (void)memory.writeTo(file_);
}

std::optional<Problems> CheckMemo::recall() {
    // The snapshot comes before the memory is read, so remember has one to work with even when
    // there is no memory. For the same reason known_ gets one empty map per folder: remember
    // indexes it by folder.
    seen_.clear();
    for (const fs::path& f : folders_) seen_.push_back(snapshotFolder(f));
    known_.assign(folders_.size(), {});
    std::optional<std::pair<Files, Problems>> memory = read();
    if (!memory) return std::nullopt;
    // Kept before any comparison, so that after a mismatch remember can still reuse the hashes of
    // the files that did not change.
    known_ = memory->first;
    bool restamped = false;
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        const std::map<std::string, Entry>& was = known_[f];
        const FolderSnapshot& now = seen_[f];
        // Equal counts let both sides be walked in step, with w never running past the end.
        // Pairing by position relies on the snapshot listing paths in the map's order: a, b
        // against a, c differs at the second pair, which shows a file was replaced by another.
        if (was.size() != now.size()) return std::nullopt;
        auto w = was.begin();
        for (auto n = now.begin(); n != now.end(); ++w, ++n) {
            if (w->first != n->first) return std::nullopt;
            if (w->second.stamp == n->second) continue;
            // Another size is other bytes; only a new time over the same size needs the hash.
            if (w->second.stamp.size != n->second.size) return std::nullopt;
            const std::optional<std::uint64_t> hash = engine::fnv1aOfFile(folders_[f] / n->first);
            if (!hash || *hash != w->second.hash) return std::nullopt;
            restamped = true;
        }
    }
    // Rewriting with the new stamps spares the next start these hashes. If remember gives up, the
    // answer below still stands, because the bytes were already found equal.
    if (restamped) remember(memory->second);
    return std::move(memory->second);
}

void CheckMemo::remember(const Problems& warnings) {
    Files files(folders_.size());
    for (std::size_t f = 0; f < folders_.size() && f < seen_.size(); ++f) {
        for (const auto& [path, stamp] : seen_[f]) {
            Entry entry{stamp, 0};
            const auto known = known_[f].find(path);
            // An old hash is reused only under an identical stamp; a file that is new or has
            // another stamp is hashed afresh.
            if (known != known_[f].end() && known->second.stamp == stamp) {
                entry.hash = known->second.hash;
            } else {
                const std::optional<std::uint64_t> hash = engine::fnv1aOfFile(folders_[f] / path);
                if (!hash) return;
                entry.hash = *hash;
                // Hashed bytes belong to the stamp only when the file was not written since.
                std::error_code ec;
                const fs::path full = folders_[f] / path;
                // The stamp was taken before the hashing, so it is compared once more afterwards.
                // If the file was written in between, the whole memory is dropped rather than
                // pairing an old stamp with new bytes.
                if (fs::file_size(full, ec) != stamp.size || fs::last_write_time(full, ec) != stamp.written || ec) return;
            }
            files[f].emplace(path, entry);
        }
    }
    // Without an earlier recall there is no snapshot for the folders, and nothing is written.
    if (seen_.size() != folders_.size()) return;
    write(files, warnings);
}

}  // namespace package
