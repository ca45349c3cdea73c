// The gate's keys in the settings store, read into and written from an AppInfo.
//
// "ConnectionTime" and "OfflineTime" hold date-time text in the store's culture (the culture's
// general pattern), read back with the same culture; text that does not parse reads as the zero
// date with one log line, so offline use is then refused. "Offline" holds "True" or "False",
// read back without regard to case (anything else reads as false). "Update" holds the last
// update-state code as decimal text; an absent key reads as empty text.
#pragma once

#include <cstdint>
#include <string>

#include "gate/app_info.h"
#include "platform/engine/culture_time.h"
#include "platform/engine/log.h"
#include "platform/engine/settings_store.h"

namespace gate {

class AppInfoStore {
public:
    AppInfoStore(engine::SettingsStore& store, const engine::Log& log, const engine::WallClock& clock,
                 std::string culture);

    void SetTime();
    void getLastConnectionTime(AppInfo& info) const;
    void SetOfflineState(bool state);
    void GetOfflineState(AppInfo& info) const;
    void SaveUpdateState(AppInfo& info, std::int32_t index);
    void GetLastUpdateState(AppInfo& info) const;

    // The grace test, reading the keys step by step into `info`; the first failing step ends it.
    [[nodiscard]] bool IsLastConnectionValid(AppInfo& info, std::int32_t PermittedPeriod,
                                             std::int32_t OffilePeriod) const;

    [[nodiscard]] std::string nowText() const { return format_.format(clock_.now()); }

private:
    engine::LocalDateTime readDate(const std::string& key) const;

    engine::SettingsStore& store_;
    const engine::Log& log_;
    const engine::WallClock& clock_;
    engine::CultureDateTimeFormat format_;
};

}  // namespace gate
