/*
 * Decides from an AppInfo already filled in whether offline use is still within its grace, as
 * three separate tests and one that joins them.
 */
#include "gate/app_info.h"

namespace gate {

bool connectionRecentEnough(const AppInfo& info, engine::LocalDateTime now, std::int32_t PermittedPeriod) {
    if (info.lastTimeConnected.isZero()) return false;
    // The limit is exclusive: with a PermittedPeriod of 7, six days and 23 hours count as 6 and
    // pass, while exactly seven days fail.
    return engine::wholeDaysBetween(info.lastTimeConnected, now) < PermittedPeriod;
}

bool offlinePeriodRunning(const AppInfo& info, engine::LocalDateTime now, std::int32_t OffilePeriod) {
    if (!info.wasOffline) return true;
    return engine::wholeDaysBetween(info.offlineTimeAcessed, now) < OffilePeriod;
}

bool updateStateAllowsOffline(const std::string& updateState) { return updateState == "0" || updateState == "1"; }

bool lastConnectionValid(const AppInfo& info, engine::LocalDateTime now, std::int32_t PermittedPeriod,
                         std::int32_t OffilePeriod) {
    return connectionRecentEnough(info, now, PermittedPeriod) && offlinePeriodRunning(info, now, OffilePeriod) &&
           updateStateAllowsOffline(info.updateState);
}

}  // namespace gate
