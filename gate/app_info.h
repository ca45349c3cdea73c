// AppInfo: the gate's stored state as last read or written, and the offline grace rule over it.
//
// The grace allows offline use when the last online start is fewer than PermittedPeriod whole
// days ago, that start's check ended with code "0" or "1", and, once the user has chosen to
// continue offline, that choice is fewer than OffilePeriod whole days ago. Whole days are the
// day part of the span, truncated toward zero, so a clock set back (a negative span) passes both
// day tests. A zero lastTimeConnected (nothing stored) never passes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/culture_time.h"

namespace gate {

struct AppInfo {
    engine::LocalDateTime lastTimeConnected;
    engine::LocalDateTime offlineTimeAcessed;
    bool wasOffline = false;
    std::string updateState;
};

// The three steps of the grace test, in the order the gate runs them.
[[nodiscard]] bool connectionRecentEnough(const AppInfo& info, engine::LocalDateTime now,
                                          std::int32_t PermittedPeriod);
[[nodiscard]] bool offlinePeriodRunning(const AppInfo& info, engine::LocalDateTime now,
                                        std::int32_t OffilePeriod);
[[nodiscard]] bool updateStateAllowsOffline(const std::string& updateState);

// All three together.
[[nodiscard]] bool lastConnectionValid(const AppInfo& info, engine::LocalDateTime now,
                                       std::int32_t PermittedPeriod, std::int32_t OffilePeriod);

}  // namespace gate
