#include "platform/engine/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"

namespace engine {
namespace {

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

SettingsStore::SettingsStore(const Log& log) : log_(log) {}

SettingsStore::SettingsStore(const Log& log, std::filesystem::path configDir)
    : log_(log), file_(std::move(configDir) / "settings.json") {
    load();
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

std::optional<std::string> SettingsStore::find(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void SettingsStore::setString(const std::string& key, std::string value) { values_[key] = std::move(value); }
void SettingsStore::deleteKey(const std::string& key) { values_.erase(key); }
void SettingsStore::deleteAll() { values_.clear(); }

void SettingsStore::load() {
    values_.clear();
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    bool usable = doc.is_object();
    if (usable)
        for (auto& [key, value] : doc.items()) usable = usable && value.is_string();
    if (!usable) {
        std::filesystem::path aside = file_;
        aside += ".damaged";
        std::filesystem::rename(file_, aside, ec);
        log_.write("Settings file " + file_.filename().string() + " is damaged; it was kept aside as " +
                   aside.filename().string() + " and the settings start empty.");
        return;
    }
    for (auto& [key, value] : doc.items()) values_[key] = value.get<std::string>();
}

bool SettingsStore::save() {
    if (file_.empty()) return true;
    auto fail = [&](const std::string& what) {
        log_.write("Settings could not be saved: " + what);
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (ec) return fail(ec.message());

    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : values_) doc[key] = value;
    const std::string data = doc.dump(2) + "\n";

    std::filesystem::path temp = file_;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail(std::strerror(errno));
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return fail(std::strerror(writeErrno));
    }
    if (::rename(temp.c_str(), file_.c_str()) != 0) {
        const int e = errno;
        ::unlink(temp.c_str());
        return fail(std::strerror(e));
    }
    // Make the rename itself durable.
    const int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace engine
