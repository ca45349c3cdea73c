/*
 * Serves the sizes and bytes of a package's files, from a folder or from a map in memory, and
 * turns the URIs written in a model into paths those two lookups take. Failures come back as
 * std::nullopt with the reason in `why`, worded to follow the file's name in a problem line. A URI
 * passes through resolveModelUri, which tests the scheme on the raw text and then decodes it. The
 * decoded text goes on to resolveModelPath, whose checks therefore also see what was
 * percent-encoded.
 */
#include "package/model_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace package {

namespace fs = std::filesystem;

std::string largerThan(std::uintmax_t cap) { return "is larger than " + std::to_string(cap) + " bytes"; }

// A text of 160 bytes is quoted whole; one of 161 shows its first 160 and then "...".
std::string quotedShort(std::string_view outside) {
    constexpr std::size_t shown = 160;
    if (outside.size() <= shown) return "'" + std::string(outside) + "'";
    return "'" + std::string(outside.substr(0, shown)) + "...'";
}

std::optional<std::uintmax_t> FolderModelFiles::size(const std::string& path, std::string& why) const {
    const std::optional<fs::path> file = fileInside(root_, path, why);
    if (!file) return std::nullopt;
    // With the error_code overload a failing file_size becomes a reason in `why` instead of an
    // exception.
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(*file, ec);
    if (ec) {
        why = "cannot be read";
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FolderModelFiles::read(const std::string& path, std::uintmax_t cap, std::string& why) const {
    const std::optional<fs::path> file = fileInside(root_, path, why);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    // Read up to one byte past the cap: a file that grew since its size was taken is still
    // refused, and never read whole.
    std::string bytes;
    char chunk[65536];
    // The test is `<=`, so a file of exactly `cap` bytes gets one more read, which finds its end.
    // With a cap of 100000 a huge file stops after two chunks, at 131072 bytes, and is then
    // refused below.
    while (in && bytes.size() <= cap) {
        in.read(chunk, sizeof chunk);
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // count: gcount() says how many of the chunk are valid.
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (bytes.size() > cap) {
        why = largerThan(cap);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::uintmax_t> MemoryModelFiles::size(const std::string& path, std::string& why) const {
    const auto it = files_.find(path);
    if (it == files_.end()) {
        why = "is missing";
        return std::nullopt;
    }
    return it->second.size();
}

std::optional<std::string> MemoryModelFiles::read(const std::string& path, std::uintmax_t cap, std::string& why) const {
    // size() also fills in the reason for a missing file, and once it succeeds the find() below
    // cannot miss.
    const std::optional<std::uintmax_t> bytes = size(path, why);
    if (!bytes) return std::nullopt;
    if (*bytes > cap) {
        why = largerThan(cap);
        return std::nullopt;
    }
    return files_.find(path)->second;
}

namespace {

// Only a colon preceded by a letter and then letters, digits, '+', '-' or '.' makes a scheme:
// "C:/a.bin" has one, "tex/a:b.png" has none because of the slash before the colon.
bool hasScheme(std::string_view uri) {
    const std::size_t colon = uri.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(uri[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = uri[i];
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

unsigned char hexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned char>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned char>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<unsigned char>(c - 'A' + 10);
    return 0;
}

// The URI decoded exactly as the glTF library decodes it before it asks for the file ('+' is a
// space, '%' and the two characters after it are one byte, a character that is not a hex
// digit counting as 0), so that the file checked here is the file it reads.
std::string decodedAsTheLibraryDoes(std::string_view uri) {
    std::string out;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] == '+') {
            out += ' ';
        } else if (uri[i] == '%' && uri.size() > i + 2) {
            // "%2e" gives (2 << 4) | 14 = 46, a '.', so "%2e%2e/a.bin" becomes "../a.bin" and
            // meets the ".." check afterwards. A '%' with fewer than two characters after it is
            // kept as it stands.
            out += static_cast<char>((hexValue(uri[i + 1]) << 4) | hexValue(uri[i + 2]));
            i += 2;
        } else {
            out += uri[i];
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> resolveModelUri(std::string_view modelPath, std::string_view uri, std::string& why) {
    // Tested before the general scheme check, which would refuse it too but with a less fitting
    // reason.
    if (uri.starts_with("data:")) {
        why = "is a data: URI; a model's bytes are in its .glb or in files of its package";
        return std::nullopt;
    }
    if (hasScheme(uri)) {
        why = "is an address; a model names files of its own package";
        return std::nullopt;
    }
    return resolveModelPath(modelPath, decodedAsTheLibraryDoes(uri), why);
}

// Starts from the model's folder and appends the parts one by one: for "models/hill.glb", the name
// "./tex//a.png" gives "models/tex/a.png".
std::optional<std::string> resolveModelPath(std::string_view modelPath, std::string_view decoded, std::string& why) {
    if (decoded.empty() || decoded.front() == '/' || decoded.find('\\') != std::string_view::npos ||
        decoded.find('\0') != std::string_view::npos) {
        why = "is not a relative path inside the package";
        return std::nullopt;
    }
    const std::size_t slash = modelPath.rfind('/');
    std::string path(slash == std::string_view::npos ? std::string_view() : modelPath.substr(0, slash + 1));
    std::size_t start = 0;
    while (start <= decoded.size()) {
        // Without a further slash find() returns npos, and min() makes the rest of the text the
        // last part; `start` then becomes size + 1 and ends the loop.
        const std::size_t end = std::min(decoded.find('/', start), decoded.size());
        const std::string_view part = decoded.substr(start, end - start);
        // Refused wherever it stands, even in "tex/../a.png", which would stay inside the package;
        // so no part ever has to be taken back off `path`.
        if (part == "..") {
            why = "leaves the package folder ('..')";
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            if (!path.empty() && path.back() != '/') path += '/';
            path += part;
        }
        start = end + 1;
    }
    // A name made only of dropped parts, such as ".", leaves just the model's folder, or nothing
    // for a model at the package's root, and so names no file.
    if (path.empty() || path.back() == '/') {
        why = "is not a relative path inside the package";
        return std::nullopt;
    }
    return path;
}

}  // namespace package
