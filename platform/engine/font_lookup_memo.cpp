/*
 * Keeps fontconfig's answers in a file between runs and hands them out only while what they rest
 * on is unchanged. The first find() or remember() triggers load(), which accepts the file whole or
 * not at all: the environment, the stamps of the watched paths and the layout must all agree.
 * remember() then adds an answer and rewrites the whole file, in the field order that load()
 * reads.
 */
#include "platform/engine/font_lookup_memo.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include "platform/engine/memo_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr std::string_view memoKind = "font lookups 1";
}  // namespace

FontLookupMemo::Stamp FontLookupMemo::stampOf(const fs::path& path) {
    Stamp stamp{path.string()};
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return stamp;
    // Folders get size 0, so only their write time tells that an entry was added or removed. A
    // failed file_size() gives -1 after the cast, which find() reads as gone.
    stamp.size = fs::is_regular_file(status) ? static_cast<std::int64_t>(fs::file_size(path, ec)) : 0;
    stamp.written = fs::last_write_time(path, ec).time_since_epoch().count();
    if (ec) stamp.size = -1;
    return stamp;
}

std::string FontLookupMemo::environment() {
    std::string text;
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "HOME", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME"}) {
        const char* value = std::getenv(name);
        text += name;
        // An unset variable gives "HOME-" and an empty one "HOME=", so the two count as different
        // environments.
        text += value ? "=" + std::string(value) : std::string("-");
        text += '\n';
    }
    return text;
}

void FontLookupMemo::load() {
    // Set before reading, so a missing or rejected file is not tried again in this run.
    loaded_ = true;
    std::optional<MemoReader> memory = MemoReader::open(file_, memoKind);
    if (!memory) return;
    const std::optional<std::string_view> env = memory->next();
    const auto watchedCount = memory->number<std::size_t>();
    if (!env || *env != environment() || !watchedCount) return;
    std::vector<Stamp> watched;
    for (std::size_t i = 0; i < *watchedCount; ++i) {
        const auto path = memory->next();
        const auto size = memory->number<std::int64_t>();
        const auto written = memory->number<std::int64_t>();
        if (!path || !size || !written) return;
        watched.push_back({std::string(*path), *size, *written});
    }
    std::map<std::string, FontLookup> answers;
    const auto answerCount = memory->number<std::size_t>();
    if (!answerCount) return;
    for (std::size_t i = 0; i < *answerCount; ++i) {
        const auto family = memory->next();
        const auto found = memory->number<int>();
        const auto path = memory->next();
        const auto face = memory->number<int>();
        if (!family || !found || !path || !face) return;
        answers[std::string(*family)] = {*found != 0, std::string(*path), *face};
    }
    // Leftover data means that the layout is not the expected one, so the file is rejected.
    if (!memory->done()) return;
    // The answers hold only while every file and folder they rest on is as it was.
    for (const Stamp& s : watched)
        if (!(stampOf(s.path) == s)) return;
    // The members change only here, after all checks, so an early return leaves the memory empty
    // rather than half filled.
    watched_ = std::move(watched);
    answers_ = std::move(answers);
}

// nullopt means "not known, ask fontconfig", while an answer with `found` false means "known to be
// missing". Watched paths are not compared again here.
std::optional<FontLookup> FontLookupMemo::find(const std::string& family) {
    if (!loaded_) load();
    const auto it = answers_.find(family);
    if (it == answers_.end()) return std::nullopt;
    // A remembered file that is gone is asked again.
    if (it->second.found && stampOf(it->second.path).size < 0) return std::nullopt;
    return it->second;
}

void FontLookupMemo::remember(const std::string& family, const FontLookup& answer, const std::vector<fs::path>& watched) {
    if (!loaded_) load();
    std::vector<Stamp> now;
    for (const fs::path& p : watched) now.push_back(stampOf(p));
    // Answers found under another font set may be stale, so a single changed stamp drops them all
    // and only the new answer is kept.
    if (now != watched_) {
        answers_.clear();
        watched_ = std::move(now);
    }
    answers_[family] = answer;
    MemoWriter memory(memoKind);
    memory.add(environment());
    memory.add(std::uint64_t{watched_.size()});
    for (const Stamp& s : watched_) {
        memory.add(s.path);
        memory.add(std::int64_t{s.size});
        memory.add(std::int64_t{s.written});
    }
    memory.add(std::uint64_t{answers_.size()});
    for (const auto& [name, a] : answers_) {
        memory.add(name);
        memory.add(std::int64_t{a.found ? 1 : 0});
        memory.add(a.path);
        memory.add(std::int64_t{a.faceIndex});
    }
    // Not kept when it cannot be written: the next start asks fontconfig again.
    (void)memory.writeTo(file_);
}

}  // namespace engine
