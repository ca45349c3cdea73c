/*
 * Keeps a list of text fields in a file that shows when it is damaged. The writer gathers
 * length-prefixed fields under a first line naming the kind, and closes them with a hash of all
 * before it. The reader checks kind and hash once on opening, then hands out the fields in the
 * order they were added.
 */
#include "platform/engine/memo_file.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::uint64_t fnvPrime = 1099511628211ull;
// The seal: a field of the 16 hex digits of the hash.
constexpr std::size_t sealSize = 3 + 16 + 1;

}  // namespace

// Passing one piece's hash in as the start of the next gives the same result as hashing both at
// once.
std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash) {
    for (unsigned char c : bytes) hash = (hash ^ c) * fnvPrime;
    return hash;
}

std::optional<std::uint64_t> fnv1aOfFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::uint64_t hash = fnvOffset;
    char buffer[1 << 16];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last block is usually short: the read fails, yet gcount() still tells how many bytes
        // came.
        hash = fnv1a(std::string_view(buffer, static_cast<std::size_t>(in.gcount())), hash);
    }
    // Reaching the end also sets the fail bit, so only bad() tells a read error.
    if (in.bad()) return std::nullopt;
    return hash;
}

std::string hashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

MemoWriter::MemoWriter(std::string_view kind) : text_("ar-companion ") {
    text_ += kind;
    text_ += '\n';
}

// The length goes first, so a field may itself hold colons and line feeds: "a:b" is stored as
// "3:a:b".
void MemoWriter::add(std::string_view field) {
    text_ += std::to_string(field.size());
    text_ += ':';
    text_ += field;
    text_ += '\n';
}

bool MemoWriter::writeTo(const fs::path& file) {
    std::string sealed = text_;
    const std::string seal = hashText(fnv1a(text_));
    sealed += "16:" + seal + "\n";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written beside the target and then renamed over it, so a reader never meets a half-written
    // memo; the process id keeps two processes off the same temporary file.
    const fs::path temporary = file.string() + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(sealed.data(), static_cast<std::streamsize>(sealed.size()));
        // Closed before the check, so that a failed final flush counts as well.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
    return !ec;
}

std::optional<MemoReader> MemoReader::open(const fs::path& file, std::string_view kind) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text = std::move(bytes).str();
    const std::string first = "ar-companion " + std::string(kind) + "\n";
    if (!text.starts_with(first) || text.size() < first.size() + sealSize) return std::nullopt;
    const std::size_t sealAt = text.size() - sealSize;
    if (text.compare(sealAt, 3, "16:") != 0 || text.back() != '\n' ||
        text.compare(sealAt + 3, 16, hashText(fnv1a(std::string_view(text).substr(0, sealAt)))) != 0)
        return std::nullopt;
    return MemoReader(std::move(text), first.size(), sealAt);
}

std::optional<std::string_view> MemoReader::next() {
    const std::string_view rest = std::string_view(text_).substr(at_, end_ - at_);
    const std::size_t colon = rest.find(':');
    // No colon is also how the end of the fields shows; 20 digits hold any 64-bit length.
    if (colon == std::string_view::npos || colon == 0 || colon > 20) return std::nullopt;
    std::size_t length = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + colon, length);
    if (ec != std::errc() || end != rest.data() + colon || rest.size() - colon - 1 < length + 1 ||
        rest[colon + 1 + length] != '\n')
        return std::nullopt;
    // Moves past digits, colon, field and line feed: 6 for "3:abc". The returned view points into
    // text_, so it must not outlive the reader.
    at_ += colon + 2 + length;
    return rest.substr(colon + 1, length);
}

}  // namespace engine
