#include "package/check_memo.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace package {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view magic = "ar-companion check memo 1\n";
constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
constexpr std::uint64_t fnvPrime = 1099511628211ull;

std::uint64_t fnv(std::string_view bytes, std::uint64_t h = fnvOffset) {
    for (unsigned char c : bytes) h = (h ^ c) * fnvPrime;
    return h;
}

// The memory is a sequence of fields, each its length, ':', its bytes and a line break: any
// byte may stand in a field, and a damaged length is found at once.
void put(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ':';
    out += field;
    out += '\n';
}

class Fields {
public:
    explicit Fields(std::string_view text) : text_(text) {}
    std::optional<std::string_view> next() {
        const std::size_t colon = text_.find(':');
        if (colon == std::string_view::npos || colon == 0 || colon > 20) return std::nullopt;
        std::size_t length = 0;
        const auto [end, ec] = std::from_chars(text_.data(), text_.data() + colon, length);
        if (ec != std::errc() || end != text_.data() + colon || text_.size() - colon - 1 < length + 1 ||
            text_[colon + 1 + length] != '\n')
            return std::nullopt;
        const std::string_view field = text_.substr(colon + 1, length);
        text_.remove_prefix(colon + 2 + length);
        return field;
    }
    template <typename Number>
    std::optional<Number> number() {
        const std::optional<std::string_view> f = next();
        Number n{};
        if (!f) return std::nullopt;
        const auto [end, ec] = std::from_chars(f->data(), f->data() + f->size(), n);
        if (ec != std::errc() || end != f->data() + f->size()) return std::nullopt;
        return n;
    }
    [[nodiscard]] bool done() const { return text_.empty(); }

private:
    std::string_view text_;
};

std::string hex(std::uint64_t h) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

}  // namespace

fs::path userCacheFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "ar-companion";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache" / "ar-companion";
    return {};
}

std::optional<std::uint64_t> hashFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint64_t h = fnvOffset;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        h = fnv(std::string_view(buffer, static_cast<std::size_t>(in.gcount())), h);
    }
    if (in.bad()) return std::nullopt;
    return h;
}

CheckMemo::CheckMemo(fs::path cacheFolder, std::string checker, std::vector<fs::path> folders)
    : cacheFolder_(std::move(cacheFolder)), checker_(std::move(checker)), folders_(std::move(folders)) {
    std::string key = checker_;
    for (const fs::path& f : folders_) {
        key += '\0';
        key += f.string();
    }
    file_ = cacheFolder_ / (hex(fnv(key)) + ".memo");
}

std::optional<std::pair<CheckMemo::Files, Problems>> CheckMemo::read() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = std::move(bytes).str();
    // The last field is the hash of everything before it: a memory cut short or changed by hand
    // does not match it.
    if (!text.starts_with(magic) || text.size() < magic.size() + 20) return std::nullopt;
    const std::size_t sealAt = text.size() - 20;
    if (text.compare(sealAt, 3, "16:") != 0 || text.back() != '\n' ||
        text.substr(sealAt + 3, 16) != hex(fnv(std::string_view(text).substr(0, sealAt))))
        return std::nullopt;
    Fields fields(std::string_view(text).substr(magic.size(), sealAt - magic.size()));
    const std::optional<std::string_view> checker = fields.next();
    const auto folderCount = fields.number<std::size_t>();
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
            if (!path || !size || !written || !hash) return std::nullopt;
            Entry entry;
            entry.stamp.size = *size;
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
    std::string text(magic);
    put(text, checker_);
    put(text, std::to_string(folders_.size()));
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        put(text, folders_[f].string());
        put(text, std::to_string(files[f].size()));
        for (const auto& [path, entry] : files[f]) {
            put(text, path);
            put(text, std::to_string(entry.stamp.size));
            put(text, std::to_string(entry.stamp.written.time_since_epoch().count()));
            put(text, std::to_string(entry.hash));
        }
    }
    put(text, std::to_string(warnings.size()));
    for (const Problem& w : warnings) {
        put(text, w.file);
        put(text, w.pointer);
        put(text, w.message);
    }
    put(text, hex(fnv(text)));
    std::error_code ec;
    fs::create_directories(cacheFolder_, ec);
    // A name of this process's own, so that two starts at once never write into one file.
    const fs::path temporary = file_.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, file_, ec);
    if (ec) fs::remove(temporary, ec);
}

std::optional<Problems> CheckMemo::recall() {
    seen_.clear();
    for (const fs::path& f : folders_) seen_.push_back(snapshotFolder(f));
    known_.assign(folders_.size(), {});
    std::optional<std::pair<Files, Problems>> memory = read();
    if (!memory) return std::nullopt;
    known_ = memory->first;
    bool restamped = false;
    for (std::size_t f = 0; f < folders_.size(); ++f) {
        const std::map<std::string, Entry>& was = known_[f];
        const FolderSnapshot& now = seen_[f];
        if (was.size() != now.size()) return std::nullopt;
        auto w = was.begin();
        for (auto n = now.begin(); n != now.end(); ++w, ++n) {
            if (w->first != n->first) return std::nullopt;
            if (w->second.stamp == n->second) continue;
            const std::optional<std::uint64_t> hash = hashFile(folders_[f] / n->first);
            if (!hash || *hash != w->second.hash) return std::nullopt;
            restamped = true;
        }
    }
    if (restamped) remember(memory->second);
    return std::move(memory->second);
}

void CheckMemo::remember(const Problems& warnings) {
    Files files(folders_.size());
    for (std::size_t f = 0; f < folders_.size() && f < seen_.size(); ++f) {
        for (const auto& [path, stamp] : seen_[f]) {
            Entry entry{stamp, 0};
            const auto known = known_[f].find(path);
            if (known != known_[f].end() && known->second.stamp == stamp) {
                entry.hash = known->second.hash;
            } else {
                const std::optional<std::uint64_t> hash = hashFile(folders_[f] / path);
                if (!hash) return;
                entry.hash = *hash;
                // Hashed bytes belong to the stamp only when the file was not written since.
                std::error_code ec;
                const fs::path full = folders_[f] / path;
                if (fs::file_size(full, ec) != stamp.size || fs::last_write_time(full, ec) != stamp.written || ec) return;
            }
            files[f].emplace(path, entry);
        }
    }
    if (seen_.size() != folders_.size()) return;
    write(files, warnings);
}

}  // namespace package
