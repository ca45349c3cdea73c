#include "platform/backends/desktop/file_url.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

// Closes the descriptor when the read ends, however it ends.
struct Descriptor {
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
};

// The decoded path of a file:// address, or the reason there is none.
struct FilePath {
    std::string path;
    std::string error;
};

// Exactly one outcome is meant by the result: a non-empty error means the path must not be used.
FilePath pathOf(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return {{}, "could not parse the address " + url};
    // The flag lets the parser accept the scheme even where libcurl was built without file
    // support.
    if (const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME);
        code != CURLUE_OK)
        return {{}, std::string(curl_url_strerror(code)) + ": " + url};
    char* host = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
        // The comparison must come before curl_free, which releases the host text.
        const bool local = host[0] == '\0' || curl_strequal(host, "localhost");
        curl_free(host);
        if (!local) return {{}, "a file address must name no host or localhost: " + url};
    }
    char* path = nullptr;
    // Decoding refuses an encoded zero byte, which would cut the path short.
    if (const CURLUcode code = curl_url_get(parsed.get(), CURLUPART_PATH, &path, CURLU_URLDECODE); code != CURLUE_OK)
        return {{}, std::string(curl_url_strerror(code)) + ": " + url};
    // Copies the text, since libcurl's buffer is freed on the next line.
    FilePath out{path, {}};
    curl_free(path);
    return out;
}

HttpResult notRegular(const std::string& path) {
    return HttpResult::transportFailure("Not a regular file: " + path);
}

// Takes the error number as an argument so that building the message cannot overwrite errno first.
HttpResult openFailure(const std::string& path, int error) {
    return HttpResult::transportFailure("Couldn't open file " + path + ": " + std::strerror(error));
}

}  // namespace

bool isFileUrl(std::string_view url) {
    constexpr std::string_view scheme = "file:";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return false;
    }
    return true;
}

HttpResult readFileUrl(const std::string& url, std::size_t maxBodyBytes) {
    const FilePath file = pathOf(url);
    if (!file.error.empty()) return HttpResult::transportFailure(file.error);
    const std::string& path = file.path;

    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return openFailure(path, errno);
    // Checked before opening, because merely opening a pipe or device can block or have effects.
    if (!S_ISREG(info.st_mode)) return notRegular(path);

    // The path may have come to name something else since stat; O_NONBLOCK keeps the open from
    // waiting on a pipe, and the fstat below checks what was really opened.
    const Descriptor in(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (in.fd < 0) return openFailure(path, errno);
    if (::fstat(in.fd, &info) != 0) return openFailure(path, errno);
    if (!S_ISREG(info.st_mode)) return notRegular(path);
    // Refuses a file already over the limit before reading any of it; a limit of 0 admits only
    // empty files.
    if (static_cast<std::size_t>(info.st_size) > maxBodyBytes)
        return HttpResult::transportFailure(bodyTooLargeError(maxBodyBytes));

    std::string body;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            return HttpResult::transportFailure("Couldn't read file " + path + ": " + std::strerror(errno));
        }
        // The file can grow while it is read. The body never exceeds the limit, so the subtraction
        // cannot wrap: with a limit of 20000 and 16384 bytes held, 3616 more are allowed.
        if (static_cast<std::size_t>(got) > maxBodyBytes - body.size())
            return HttpResult::transportFailure(bodyTooLargeError(maxBodyBytes));
        body.append(buffer, static_cast<std::size_t>(got));
    }
    // A complete read counts as status 200, even when the file is empty.
    return HttpResult::response(200, std::move(body));
}

}  // namespace engine
