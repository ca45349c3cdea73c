/*
 * Keeps the gate's state as text in the settings store and reads it back into an AppInfo the
 * caller owns. Dates are parsed in the culture given at construction, so text stored under another
 * culture may read as no date. The grace check reloads the fields from the store before testing
 * them.
 */
#include "gate/app_info_store.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/log_escape.h"

namespace gate {

namespace {
bool parseBoolText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    // The npos test comes first because substr throws on a start past the end, as for empty or
    // blank text. " True" gives first 1 and last 4, so four characters are compared.
    return first != std::string::npos && text.substr(first, last - first + 1) == "true";
}
}  // namespace

AppInfoStore::AppInfoStore(engine::SettingsStore& store, const engine::Log& log, const engine::WallClock& clock,
                           std::string culture)
    : store_(store), log_(log), clock_(clock), format_(culture) {}

engine::LocalDateTime AppInfoStore::readDate(const std::string& key) const {
    const auto text = store_.find(key);
    if (!text) return {};
    if (auto parsed = format_.parse(*text)) return *parsed;
    log_.write("Stored " + key + " \"" + engine::escapeForLog(*text) + "\" is not a date-time in culture " +
               engine::escapeForLog(format_.culture()) + "; read as none.");
    return {};
}

void AppInfoStore::SetTime() { store_.setString("ConnectionTime", nowText()); }

void AppInfoStore::getLastConnectionTime(AppInfo& info) const { info.lastTimeConnected = readDate("ConnectionTime"); }

void AppInfoStore::SetOfflineState(bool state) {
    // Going back online leaves the old OfflineTime stored; offlinePeriodRunning ignores it while
    // the flag is false.
    if (state) store_.setString("OfflineTime", nowText());
    store_.setString("Offline", state ? "True" : "False");
}

void AppInfoStore::GetOfflineState(AppInfo& info) const {
    info.offlineTimeAcessed = readDate("OfflineTime");
    info.wasOffline = parseBoolText(store_.getString("Offline"));
}

void AppInfoStore::SaveUpdateState(AppInfo& info, std::int32_t index) {
    info.updateState = std::to_string(index);
    store_.setString("Update", info.updateState);
}

void AppInfoStore::GetLastUpdateState(AppInfo& info) const { info.updateState = store_.getString("Update"); }

bool AppInfoStore::IsLastConnectionValid(AppInfo& info, std::int32_t PermittedPeriod,
                                         std::int32_t OffilePeriod) const {
    // One reading of the clock serves both day tests. Each field is loaded just before its test,
    // so after an early false the later fields of info still hold what the caller passed in.
    const engine::LocalDateTime now = clock_.now();
    getLastConnectionTime(info);
    if (!connectionRecentEnough(info, now, PermittedPeriod)) return false;
    GetOfflineState(info);
    if (!offlinePeriodRunning(info, now, OffilePeriod)) return false;
    GetLastUpdateState(info);
    return updateStateAllowsOffline(info.updateState);
}

}  // namespace gate
