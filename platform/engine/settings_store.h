// The settings store: persistent text keys and values.
//
// Writes go to memory; save() writes the whole store to `settings.json` (a JSON object of key
// to text) in the config directory, replaced atomically: a temporary file is written, flushed
// to disk and renamed over the old one, so a crash or kill during a save leaves either the old
// or the new file, never a torn one. A damaged file is reported in the log, kept aside as
// `settings.json.damaged` and the store starts empty; it never stops the app.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class Log;

class SettingsStore {
public:
    // An in-memory store that save() does not write anywhere.
    explicit SettingsStore(const Log& log);
    // A store backed by `configDir`/settings.json, loaded at once.
    SettingsStore(const Log& log, std::filesystem::path configDir);

    [[nodiscard]] bool hasKey(const std::string& key) const;
    [[nodiscard]] std::string getString(const std::string& key, const std::string& fallback = "") const;
    [[nodiscard]] std::optional<std::string> find(const std::string& key) const;
    void setString(const std::string& key, std::string value);
    void deleteKey(const std::string& key);
    void deleteAll();
    // Writes the store to its file. Returns false (with one log line) when it could not; the
    // old file then stays as it was.
    bool save();
    // Reads the file again, replacing what is in memory.
    void load();

    [[nodiscard]] const std::map<std::string, std::string>& entries() const { return values_; }
    [[nodiscard]] const std::filesystem::path& filePath() const { return file_; }

private:
    const Log& log_;
    std::filesystem::path file_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
