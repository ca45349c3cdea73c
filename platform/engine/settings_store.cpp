/*
 * Keeps text settings in a sorted in-memory map and links it to a JSON file through a folder
 * object and a text parser. Construction opens and locks the folder, reports a failure to do so,
 * clears leftovers if the lock is held, then loads. Loading classifies what it finds and settles
 * one flag, canSave_, which save() obeys until the next load. Getters and setters touch only the
 * map, so a change reaches the disk only when save() serialises the whole map and hands the text
 * to the folder.
 */
#include "platform/engine/settings_store.h"

#include <cstring>
#include <exception>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/settings_text.h"

namespace engine {
namespace {

constexpr const char* fileName = "settings.json";
// With seven keys, keyList() names five and ends with " and 2 more"; with exactly five there is no
// tail.
constexpr std::size_t listedKeys = 5;

// Copies the message at once, because a later strerror() call may overwrite its buffer.
std::string errorText(int error) { return std::strerror(error); }

// Up to a few keys, quoted and escaped on one line, then how many more there are.
std::string keyList(const std::vector<std::string>& keys) {
    std::string list;
    for (std::size_t i = 0; i < keys.size() && i < listedKeys; ++i)
        list += (i ? ", \"" : "\"") + escapeForLog(keys[i]) + "\"";
    if (keys.size() > listedKeys) list += " and " + std::to_string(keys.size() - listedKeys) + " more";
    return list;
}

std::string startsEmpty(bool inMemoryOnly) {
    return inMemoryOnly ? "the settings start empty, kept in memory only" : "the settings start empty";
}

}  // namespace

SettingsStore::SettingsStore(const Log& log) : log_(log) {}

// Members are initialised in declaration order, file_ before folder_, so the path is built from
// configDir before configDir is moved away. Swapping those two declarations would build file_ from
// a moved-from path.
SettingsStore::SettingsStore(const Log& log, std::filesystem::path configDir)
    : log_(log), file_(configDir / fileName), folder_(std::move(configDir), fileName) {
    reportAccess();
    // Only the lock holder may do this: without the lock, a matching temporary file could belong
    // to a save still running in another instance.
    if (folder_.isLocked()) folder_.removeLeftovers();
    load();
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

// Returns a copy of the fallback only when the key is absent; a key stored with empty text yields
// that empty text.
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

void SettingsStore::reportAccess() {
    using Access = SettingsFolder::Access;
    const std::string folder = "Settings folder " + escapeForLog(folder_.dir().string());
    const std::string error = errorText(folder_.accessError());
    switch (folder_.access()) {
        case Access::locked:
            return;
        case Access::lockedByOther:
            log_.write(folder + " is in use by another instance; this one keeps its settings in memory and does not save them.");
            return;
        case Access::notLocked:
            log_.write(folder + " cannot be locked (" + error + "); this instance keeps its settings in memory and does not save them.");
            return;
        case Access::notCreated:
            log_.write(folder + " could not be created (" + error + "); " + startsEmpty(true) + ".");
            return;
        case Access::notOpened:
            log_.write(folder + " cannot be opened (" + error + "); " + startsEmpty(true) + ".");
            return;
    }
}

void SettingsStore::load() {
    using Outcome = SettingsFolder::Read::Outcome;
    values_.clear();
    // Saving is off until a branch below turns it on, so each early return leaves the file
    // protected from save().
    canSave_ = false;
    // An empty file_ marks a store built without a folder. The lockedByOther and notLocked cases
    // pass this test, since the folder is open and can still be read.
    if (file_.empty() || folder_.access() == SettingsFolder::Access::notCreated ||
        folder_.access() == SettingsFolder::Access::notOpened)
        return;

    const SettingsFolder::Read read = folder_.read();
    const std::string file = std::string("Settings file ") + fileName;
    switch (read.outcome) {
        case Outcome::missing:
            // Nothing exists to be overwritten, so holding the lock is enough; the first save()
            // creates the file.
            canSave_ = folder_.isLocked();
            return;
        case Outcome::folderNotEntered:
            log_.write("Settings folder " + escapeForLog(folder_.dir().string()) + " cannot be entered (" +
                       errorText(read.error) + "); " + startsEmpty(true) + ".");
            return;
        case Outcome::unreadable:
            log_.write(file + " cannot be read (" + errorText(read.error) + "); it was left in place and " +
                       startsEmpty(true) + ".");
            return;
        case Outcome::notRegular:
            keepDamagedAside("is not a regular file", /*keptText=*/false);
            return;
        case Outcome::tooLarge:
            keepDamagedAside("is larger than 1 MiB", /*keptText=*/false);
            return;
        case Outcome::bytes:
            break;
    }
    SettingsText text = readSettingsText(read.bytes);
    if (!text.isObject) {
        keepDamagedAside("is damaged", /*keptText=*/false);
        return;
    }
    // Must come before the call below, which may move the file away: from then on these values
    // live in memory until save() writes a new file.
    values_ = std::move(text.values);
    if (!text.otherKeys.empty()) {
        keepDamagedAside("has values that are not text under " + keyList(text.otherKeys) + " (dropped)", /*keptText=*/true);
        return;
    }
    canSave_ = folder_.isLocked();
}

// Moves the file away only under the lock, writes one log line built from the problem, the file's
// fate and what memory holds, and sets canSave_ to match.
void SettingsStore::keepDamagedAside(const std::string& problem, bool keptText) {
    using Outcome = SettingsFolder::Aside::Outcome;
    std::string where;
    bool writable = false;
    if (folder_.access() == SettingsFolder::Access::lockedByOther) {
        where = "it was left in place for the instance that holds the folder";
    } else if (!folder_.isLocked()) {
        where = "it was left in place";
    } else {
        const SettingsFolder::Aside aside = folder_.keepAside();
        switch (aside.outcome) {
            case Outcome::kept:
                where = "it was kept aside as " + aside.name;
                writable = true;
                break;
            case Outcome::notMoved:
                where = "it could not be kept aside (" + errorText(aside.error) + "), so it was left in place";
                break;
            // Saving stays off although the name is now free, because the backup may not have
            // reached the disk.
            case Outcome::notFlushed:
                where = "it was moved to " + aside.name + ", which could not be flushed to disk (" +
                        errorText(aside.error) + ")";
                break;
        }
    }
    const std::string kept = keptText ? (writable ? "its text settings were kept" : "its text settings were kept, in memory only")
                                      : startsEmpty(!writable);
    log_.write(std::string("Settings file ") + fileName + " " + problem + "; " + where + " and " + kept + ".");
    canSave_ = writable;
}

bool SettingsStore::failSave(const std::string& what) {
    log_.write("Settings could not be saved: " + what);
    return false;
}

bool SettingsStore::save() {
    // A store without a folder has nothing to write and counts that as success, unlike a backed
    // store that may not save.
    if (file_.empty()) return true;
    if (!canSave_) return false;
    // Building the text allocates and can throw; the handler turns that into a log line and false.
    try {
        const WrittenSettings written = writeSettingsText(values_);
        if (!written.repairedKeys.empty())
            log_.write("Settings under " + keyList(written.repairedKeys) +
                       " are not valid UTF-8; each ill-formed byte was saved as U+FFFD.");
        if (const int error = folder_.replace(written.text)) return failSave(errorText(error));
        return true;
    } catch (const std::exception& e) {
        return failSave(escapeForLog(e.what()));
    }
}

}  // namespace engine
