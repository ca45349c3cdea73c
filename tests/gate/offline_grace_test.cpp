/*
 * Checks the rule that lets the app start offline for a while after its last connection.
 * AppInfoStore keeps the dates and states as text in the settings, and IsLastConnectionValid reads
 * them back and weighs them against a clock the tests set. The table writes the keys directly,
 * while the fixture's tests go through the store's own writers and through a date it cannot read.
 * Dates must be written and read under the same culture.
 */
#include <gtest/gtest.h>

#include "gate/app_info_store.h"

using namespace gate;
using engine::LocalDateTime;

namespace {

constexpr const char* culture = "en_US";

// The fields must name a real date, since the optional from fromFields is dereferenced directly.
LocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *LocalDateTime::fromFields(y, mo, d, h, mi, s);
}

// The grace test over the stored keys: what the gate finds in the store at an offline start.
struct GraceCase {
    const char* what;
    // Days allowed since the last connection, with the end excluded: under 7, 6 days 23 hours
    // passes and exactly 7 days does not.
    std::int32_t permitted;
    // Days of use allowed from "OfflineTime" on, counted once "Offline" is true: under 1, 23 hours
    // 59 minutes passes and 24 hours does not. While "Offline" is "False", even 0 refuses nothing.
    std::int32_t offile;
    std::optional<LocalDateTime> connected;    // "ConnectionTime"
    std::optional<std::string> offline;        // "Offline"
    std::optional<LocalDateTime> offlineTime;  // "OfflineTime"
    std::optional<std::string> update;         // "Update"
    LocalDateTime now;
    bool valid;
};

TEST(OfflineGrace, TableOverThePeriodsAndTheStoredState) {
    const LocalDateTime t0 = at(2026, 3, 2, 10, 0, 0);
    // "Update" must be "0" or "1" for the start to pass. A clock set back 30 days makes the
    // elapsed time negative, which is still within both periods. In the "TRUE" case the connection
    // is fresh and the offline time two days old, so the refusal shows that "TRUE" was read as
    // true.
    const GraceCase cases[] = {
        {"6 days 23 hours after", 7, 1, t0, "False", {}, "0", t0.plusDays(6).plusHours(23), true},
        {"exactly 7 days after", 7, 1, t0, "False", {}, "0", t0.plusDays(7), false},
        {"continued 10:00, next day 09:59", 7, 1, t0, "True", t0, "1", t0.plusDays(1).plusMinutes(-1), true},
        {"continued 10:00, next day 10:00", 7, 1, t0, "True", t0, "1", t0.plusDays(1), false},
        {"OffilePeriod 0, not yet offline", 7, 0, t0, "False", {}, "0", t0.plusHours(1), true},
        {"OffilePeriod 0, once offline", 7, 0, t0, "True", t0, "0", t0.plusHours(1), false},
        {"PermittedPeriod 0", 0, 1, t0, "False", {}, "0", t0.plusSeconds(1), false},
        {"clock set back", 7, 1, t0, "True", t0, "0", t0.plusDays(-30), true},
        {"\"Offline\" read without case", 7, 1, t0, "TRUE", t0.plusDays(-2), "0", t0, false},
        {"Update -1", 7, 1, t0, "False", {}, "-1", t0.plusHours(1), false},
        {"Update 2", 7, 1, t0, "False", {}, "2", t0.plusHours(1), false},
        {"Update 3", 7, 1, t0, "False", {}, "3", t0.plusHours(1), false},
        {"Update absent", 7, 1, t0, "False", {}, {}, t0.plusHours(1), false},
        {"nothing stored", 7, 1, {}, {}, {}, {}, t0, false},
    };
    for (const GraceCase& c : cases) {
        engine::MemoryLogSink sink;
        engine::Log log(&sink);
        engine::SettingsStore settings(log);
        engine::ManualWallClock clock(c.now);
        const std::string cultureName = culture;
        const engine::CultureDateTimeFormat format(cultureName);
        // An empty optional leaves its key unwritten, which is how the absent-key cases arise.
        if (c.connected) settings.setString("ConnectionTime", format.format(*c.connected));
        if (c.offline) settings.setString("Offline", *c.offline);
        if (c.offlineTime) settings.setString("OfflineTime", format.format(*c.offlineTime));
        if (c.update) settings.setString("Update", *c.update);
        AppInfoStore store(settings, log, clock, cultureName);
        AppInfo info;
        EXPECT_EQ(store.IsLastConnectionValid(info, c.permitted, c.offile), c.valid) << c.what;
        // A refusal over absent keys or a bad update state is silent; a log line would mean that a
        // date failed to parse.
        EXPECT_TRUE(sink.lines().empty()) << c.what;
    }
}

// The members are built in the order declared, and each later one is handed earlier ones, so the
// order must stay.
class AppInfoStoreTest : public ::testing::Test {
protected:
    engine::MemoryLogSink sink;
    engine::Log log{&sink};
    engine::SettingsStore settings{log};
    // Day 23 and hour 14 make a swapped day and month, or a lost PM, show up in the text.
    engine::ManualWallClock clock{at(2026, 12, 23, 14, 5, 9)};
    AppInfoStore store{settings, log, clock, culture};
    AppInfo info;
};

TEST_F(AppInfoStoreTest, WritesCultureTextAndReadsItBack) {
    store.SetTime();
    EXPECT_EQ(settings.getString("ConnectionTime"), "12/23/2026 2:05:09 PM");
    // Storing false writes "Offline" but no time; the time is written when the state becomes true.
    store.SetOfflineState(false);
    EXPECT_FALSE(settings.hasKey("OfflineTime"));
    EXPECT_EQ(settings.getString("Offline"), "False");
    // Sets the two stored times a minute apart, 14:05:09 and 14:06:09, so that a mix-up would
    // show.
    clock.advanceSeconds(60);
    store.SetOfflineState(true);
    EXPECT_EQ(settings.getString("Offline"), "True");
    store.SaveUpdateState(info, 1);
    EXPECT_EQ(settings.getString("Update"), "1");

    // A new object, so what it holds afterwards was read from the settings and not left over from
    // the save.
    AppInfo read;
    store.getLastConnectionTime(read);
    store.GetOfflineState(read);
    store.GetLastUpdateState(read);
    EXPECT_EQ(read.lastTimeConnected, at(2026, 12, 23, 14, 5, 9));
    EXPECT_EQ(read.offlineTimeAcessed, at(2026, 12, 23, 14, 6, 9));
    EXPECT_TRUE(read.wasOffline);
    EXPECT_EQ(read.updateState, "1");
}

TEST_F(AppInfoStoreTest, UnparsableDateReadsAsZeroWithOneLogLineAndRefusesOfflineUse) {
    settings.setString("ConnectionTime", "23.12.2026 14:05:09");  // another culture's text
    settings.setString("Offline", "False");
    settings.setString("Update", "0");
    // "Offline" and "Update" hold values that pass in the table above, so the date alone causes
    // the refusal.
    EXPECT_FALSE(store.IsLastConnectionValid(info, 7, 1));
    EXPECT_TRUE(info.lastTimeConnected.isZero());
    ASSERT_EQ(sink.lines().size(), 1u);
    EXPECT_NE(sink.lines()[0].find("ConnectionTime"), std::string::npos);
    EXPECT_EQ(settings.getString("ConnectionTime"), "23.12.2026 14:05:09");  // nothing stored is lost
}

}  // namespace
