// The settings store: persistent text keys and values.
//
// Writes go to memory; save() writes the whole store to `settings.json` (a JSON object of key
// to text) in the config folder, replaced atomically (see SettingsFolder): a kill during a save
// leaves either the old or the new file, never a torn one. Nothing here throws or stops the app.
//
// At start, in this order:
//   1. The folder is opened (created when missing) and its advisory lock taken. Only the
//      instance that holds the lock ever writes there; any other instance reads the file but
//      keeps its settings in memory and says so in one log line.
//   2. The holder of the lock removes temporary files left by an earlier save.
//   3. The file is read: only a regular file of at most 1 MiB.
//      - No file: a first run, in silence.
//      - A file or folder that cannot be read (permissions, I/O): one log line; the file is
//        left exactly as it is and this instance keeps its settings in memory, so a save can
//        never replace what could not be read.
//      - Damage (not one JSON object, not a regular file, too large): one log line; the file is
//        kept aside as `settings.json.damaged.<n>` (the newest few kept, earlier ones never
//        overwritten) and the store starts empty. Values that are not text are damage too, but
//        the text values are kept.
//      - A damaged file that could not be kept aside stays where it is, the log line says so,
//        and the store keeps its settings in memory.
// Every log line says what really happened to the file.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/settings_folder.h"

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
    // Writes the store to its file. Returns false when it did not: with one log line when the
    // write failed (the old file then stays as it was), silently when the store keeps its
    // settings in memory (the line at start said why). Never throws.
    bool save();
    // Reads the file again, replacing what is in memory, by the rules above.
    void load();

    // True when save() writes the file: a backed store that holds its folder's lock and found
    // nothing in the way at start.
    [[nodiscard]] bool canSave() const { return canSave_; }
    [[nodiscard]] const std::map<std::string, std::string>& entries() const { return values_; }
    [[nodiscard]] const std::filesystem::path& filePath() const { return file_; }

private:
    void reportAccess();
    void keepDamagedAside(const std::string& problem, bool keptText);
    bool failSave(const std::string& what);

    const Log& log_;
    std::filesystem::path file_;
    SettingsFolder folder_;
    std::map<std::string, std::string> values_;
    bool canSave_ = false;
};

}  // namespace engine
