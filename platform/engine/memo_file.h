// The file form of what the app remembers between runs in its cache folder (a package's passed
// check, the fonts found): a first line that names the kind and version of the memory, a
// sequence of fields, and a seal, the hash of everything before it.
//
// A field is its length in decimal, ':', its bytes and a line break, so any byte may stand in
// it and a damaged length is found at once. A memory is read only whole: one whose first line,
// seal or any field's form is wrong is no memory at all, and its reader gets nothing (a cache
// is never trusted; what it would have spared is done again). Writing goes to a temporary file
// of the writing process's own, renamed over the memory, so a reader never sees half of one.
#pragma once

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The 64-bit FNV-1a hash of `bytes`, continuing from `hash`.
inline constexpr std::uint64_t fnvOffset = 14695981039346656037ull;
[[nodiscard]] std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = fnvOffset);
// The same over a file's bytes; nullopt when it cannot be read.
[[nodiscard]] std::optional<std::uint64_t> fnv1aOfFile(const std::filesystem::path& file);
// A hash as 16 lower-case hex digits.
[[nodiscard]] std::string hashText(std::uint64_t hash);

class MemoWriter {
public:
    // `kind` names the memory and its version ("check memo 1"); it is the memory's first line.
    explicit MemoWriter(std::string_view kind);
    void add(std::string_view field);
    void add(std::uint64_t number) { add(std::string_view(std::to_string(number))); }
    void add(std::int64_t number) { add(std::string_view(std::to_string(number))); }
    // Seals the memory and writes it to `file`, its folder made first; false when it could not be.
    bool writeTo(const std::filesystem::path& file);

private:
    std::string text_;
};

class MemoReader {
public:
    // The fields of the memory in `file` when it is one of `kind`, whole and sealed.
    [[nodiscard]] static std::optional<MemoReader> open(const std::filesystem::path& file, std::string_view kind);

    // The next field; nullopt past the last one.
    [[nodiscard]] std::optional<std::string_view> next();
    template <typename Number>
    [[nodiscard]] std::optional<Number> number() {
        const std::optional<std::string_view> f = next();
        Number n{};
        if (!f) return std::nullopt;
        const auto [end, ec] = std::from_chars(f->data(), f->data() + f->size(), n);
        if (ec != std::errc() || end != f->data() + f->size()) return std::nullopt;
        return n;
    }
    // Whether every field has been read.
    [[nodiscard]] bool done() const { return at_ == end_; }

private:
    MemoReader(std::string text, std::size_t start, std::size_t end) : text_(std::move(text)), at_(start), end_(end) {}
    // Offsets, not views: the reader moves, and its text with it.
    std::string text_;
    std::size_t at_;
    std::size_t end_;
};

}  // namespace engine
