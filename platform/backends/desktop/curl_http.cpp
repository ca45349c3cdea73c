#include "platform/backends/desktop/curl_http.h"

#include <curl/curl.h>

#include <utility>

#include "platform/backends/desktop/file_url.h"

namespace engine {
namespace {

#ifndef ARC_VERSION_NAME
#define ARC_VERSION_NAME "0"
#endif

constexpr long maxRedirects = 5;

// libcurl's process-wide set-up, done once before the first handle is made and never undone
// (requests may be destroyed during static destruction).
CURLcode globalInit() {
    static const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
    return code;
}

const HttpResult& notFinished() {
    static const HttpResult result = HttpResult::transportFailure("request not finished");
    return result;
}

std::string trimmedError(const char* text) {
    std::string s(text);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
    return s;
}

// A request whose outcome was known when it was made (a file:// read); like every request, it
// reports its end at the first poll, never before.
class FinishedRequest final : public HttpRequest {
public:
    FinishedRequest(std::string url, HttpResult result) : url_(std::move(url)), result_(std::move(result)) {}

    bool poll() override {
        done_ = true;
        return true;
    }
    bool done() const override { return done_; }
    const HttpResult& result() const override { return done_ ? result_ : notFinished(); }
    const std::string& url() const override { return url_; }

private:
    std::string url_;
    HttpResult result_;
    bool done_ = false;
};

// Whole seconds, rounded up, of a time limit that is not zero.
long wholeSecondsUp(std::chrono::milliseconds limit) {
    return static_cast<long>((limit.count() + 999) / 1000);
}

class CurlHttpRequest final : public HttpRequest {
public:
    CurlHttpRequest(std::string url, const HttpOptions& options)
        : url_(std::move(url)), maxBody_(options.maxBodyBytes) {
        if (const CURLcode init = globalInit(); init != CURLE_OK) {
            end(HttpResult::transportFailure(curl_easy_strerror(init)));
            return;
        }
        multi_ = curl_multi_init();
        easy_ = curl_easy_init();
        if (multi_ == nullptr || easy_ == nullptr) {
            end(HttpResult::transportFailure("libcurl could not create a transfer"));
            return;
        }
        if (const CURLcode code = configure(options); code != CURLE_OK) {
            end(HttpResult::transportFailure(curl_easy_strerror(code)));
            return;
        }
        if (const CURLMcode code = curl_multi_add_handle(multi_, easy_); code != CURLM_OK) {
            end(HttpResult::transportFailure(curl_multi_strerror(code)));
            return;
        }
        attached_ = true;
        step();
    }

    ~CurlHttpRequest() override { release(); }

    CurlHttpRequest(const CurlHttpRequest&) = delete;
    CurlHttpRequest& operator=(const CurlHttpRequest&) = delete;

    bool poll() override {
        if (!ended_) step();
        done_ = ended_;
        return done_;
    }

    bool done() const override { return done_; }
    const HttpResult& result() const override { return done_ ? result_ : notFinished(); }
    const std::string& url() const override { return url_; }

private:
    CURLcode configure(const HttpOptions& options) {
        // The error buffer goes first so that every later failure can write into it.
        CURLcode code = curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        const auto set = [&](CURLoption option, auto value) {
            if (code == CURLE_OK) code = curl_easy_setopt(easy_, option, value);
        };
        set(CURLOPT_URL, url_.c_str());
        // file:// addresses never reach the transfer: readFileUrl reads them without blocking.
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocolsFor(url_));
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, maxRedirects);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeLimit.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeLimit.count()));
        if (options.lowSpeedBytesPerSecond > 0 && options.lowSpeedTimeLimit.count() > 0) {
            set(CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(options.lowSpeedBytesPerSecond));
            set(CURLOPT_LOW_SPEED_TIME, wholeSecondsUp(options.lowSpeedTimeLimit));
        }
        // Refuses a body whose announced length is already over the limit before any of it is
        // read; bodies of unknown length are cut off by receive().
        if (maxBody_ > 0)
            set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody_));
        set(CURLOPT_WRITEFUNCTION, &CurlHttpRequest::receive);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        set(CURLOPT_SSL_VERIFYPEER, 1L);
        set(CURLOPT_SSL_VERIFYHOST, 2L);
        // No signals: the main thread's signal handling stays the host's business.
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_USERAGENT, "ar-companion/" ARC_VERSION_NAME);
        return code;
    }

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<CurlHttpRequest*>(user);
        const std::size_t bytes = size * count;
        if (bytes > self->maxBody_ - self->body_.size()) {
            // Any return other than `bytes` makes libcurl abort the transfer at once.
            self->bodyTooLarge_ = true;
            return 0;
        }
        self->body_.append(data, bytes);
        return bytes;
    }

    // One curl_multi_perform, then the completion messages it produced.
    void step() {
        int running = 0;
        if (const CURLMcode code = curl_multi_perform(multi_, &running); code != CURLM_OK) {
            end(HttpResult::transportFailure(curl_multi_strerror(code)));
            return;
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy_) {
                finish(message->data.result);
                return;
            }
        }
    }

    void finish(CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
            // Schemes without a status line (file://) report 0 for a successful read.
            if (status == 0) status = 200;
            end(HttpResult::response(status, std::move(body_)));
        } else if (bodyTooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
            end(HttpResult::transportFailure(bodyTooLargeError(maxBody_)));
        } else {
            end(HttpResult::transportFailure(
                trimmedError(errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code))));
        }
    }

    // Records the outcome and frees the transfer at once, so its socket closes now rather than
    // when the request object goes.
    void end(HttpResult result) {
        result_ = std::move(result);
        ended_ = true;
        body_ = std::string();
        release();
    }

    void release() {
        if (attached_) curl_multi_remove_handle(multi_, easy_);
        attached_ = false;
        if (easy_ != nullptr) curl_easy_cleanup(easy_);
        easy_ = nullptr;
        if (multi_ != nullptr) curl_multi_cleanup(multi_);
        multi_ = nullptr;
    }

    std::string url_;
    std::size_t maxBody_;
    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    bool attached_ = false;
    bool bodyTooLarge_ = false;
    bool ended_ = false;
    bool done_ = false;
    char errorText_[CURL_ERROR_SIZE] = {};
    std::string body_;
    HttpResult result_;
};

}  // namespace

std::unique_ptr<HttpRequest> CurlHttpClient::get(std::string url, const HttpOptions& options) {
    if (isFileUrl(url)) {
        HttpResult result = readFileUrl(url, options.maxBodyBytes);
        return std::make_unique<FinishedRequest>(std::move(url), std::move(result));
    }
    return std::make_unique<CurlHttpRequest>(std::move(url), options);
}

const char* redirectProtocolsFor(std::string_view url) {
    constexpr std::string_view secure = "https:";
    if (url.size() >= secure.size() && curl_strnequal(url.data(), secure.data(), secure.size())) return "https";
    return "http,https";
}

}  // namespace engine
