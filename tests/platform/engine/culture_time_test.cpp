/*
 * Checks calendar arithmetic on LocalDateTime, the writing and reading of date-times in a
 * culture's own pattern, and the wall-clock time of an instant in a zone. Most expected values are
 * built by at(), so the later tests rest on fromFields, whose valid and refused fields the first
 * two tests cover. Formatting and parsing are checked as a pair: fixed texts pin the exact
 * pattern, and a long round trip shows that no second is lost. One test changes ICU's default
 * locale, which the whole process shares, and must put it back.
 */
#include "platform/engine/culture_time.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <array>
#include <chrono>

namespace engine {
namespace {

// Fields that fromFields refuses are reported with their date but do not stop the test: the caller
// goes on with a default LocalDateTime, which is the first second of year 1.
LocalDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const auto t = LocalDateTime::fromFields(year, month, day, hour, minute, second);
    EXPECT_TRUE(t.has_value()) << year << "-" << month << "-" << day;
    return t.value_or(LocalDateTime{});
}

// The round trip runs over these: en_US and ar use a 12-hour clock with a day-half marker, ar with
// its own digits, while de_DE and fr_FR use 24 hours and differ in their separators.
constexpr std::array<const char*, 4> cultures = {"en_US", "de_DE", "ar", "fr_FR"};

TEST(LocalDateTime, FieldsAndSecondsAgree) {
    EXPECT_TRUE(at(1, 1, 1).isZero());
    EXPECT_TRUE(LocalDateTime{}.isZero());
    // Seconds count from 0001-01-01. The 1969 years before 1970 have 1969 x 365 = 718685 days plus
    // 492 - 19 + 4 = 477 leap days, which makes 719162.
    EXPECT_EQ(at(1970, 1, 1).seconds(), 719162LL * LocalDateTime::secondsPerDay);
    EXPECT_EQ(at(2024, 2, 29, 23, 59, 59).fields(), (DateTimeFields{2024, 2, 29, 23, 59, 59}));
    EXPECT_EQ(at(9999, 12, 31, 23, 59, 59).plusSeconds(-1).fields(),
              (DateTimeFields{9999, 12, 31, 23, 59, 58}));
}

TEST(LocalDateTime, OutOfRangeFieldsGiveNoValue) {
    // Most entries break one limit. 1900 is divisible by 100 but not by 400, so it has no 29
    // February; hour 24 and second 60 are refused rather than carried over; years run from 1 to
    // 9999.
    const DateTimeFields bad[] = {
        {2025, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0},  {2026, 4, 31, 0, 0, 0}, {2026, 1, 1, 24, 0, 0},
        {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}, {0, 12, 31, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {2026, 1, 1, -1, 0, 0},
    };
    for (const DateTimeFields& f : bad) {
        SCOPED_TRACE(testing::Message() << f.year << "-" << f.month << "-" << f.day << " " << f.hour
                                        << ":" << f.minute << ":" << f.second);
        EXPECT_FALSE(LocalDateTime::fromFields(f).has_value());
    }
}

TEST(LocalDateTime, DayArithmeticAndWholeDaySpans) {
    const LocalDateTime chosen = at(2026, 12, 31, 10, 0, 0);
    EXPECT_EQ(chosen.plusDays(7), at(2027, 1, 7, 10, 0, 0));
    // startOfDay drops the 10:00 first; without it the added 10 hours would end at 20:00.
    EXPECT_EQ(chosen.startOfDay().plusDays(1).plusHours(10), at(2027, 1, 1, 10, 0, 0));
    // Ten hours back from 10:00 is exactly midnight, which still belongs to the same day.
    EXPECT_EQ(chosen.plusHours(-10).startOfDay(), chosen.startOfDay());

    struct Span {
        LocalDateTime to;
        std::int64_t wholeDays;
    };
    // Whole days are cut toward zero in both directions. Seven days less a second gives 6, and the
    // same span backwards, -604799 seconds or about -6.99 days, gives -6, where rounding down
    // would give -7.
    const Span spans[] = {
        {chosen.plusDays(7).plusSeconds(-1), 6},
        {chosen.plusDays(7), 7},
        {chosen.plusDays(1).plusMinutes(-1), 0},
        {chosen.plusDays(-7).plusSeconds(1), -6},
        {chosen, 0},
    };
    for (const Span& s : spans) {
        SCOPED_TRACE(secondsBetween(chosen, s.to));
        EXPECT_EQ(wholeDaysBetween(chosen, s.to), s.wholeDays);
    }
}

TEST(CultureDateTimeFormat, GeneralPatternOfACulture) {
    struct Case {
        const char* culture;
        LocalDateTime t;
        const char* text;
    };
    // Midnight must read 12 AM rather than 0, and a year below 1000 is padded to four digits, so
    // 812 becomes 0812.
    const Case cases[] = {
        {"en_US", at(2026, 12, 23, 14, 5, 9), "12/23/2026 2:05:09 PM"},
        {"en_US", at(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},
        {"de_DE", at(2026, 12, 23, 14, 5, 9), "23.12.2026 14:05:09"},
        {"fr_FR", at(2026, 12, 23, 14, 5, 9), "23/12/2026 14:05:09"},
        // Arabic-Indic digits, right-to-left marks after the day and month, "\u0645" for PM.
        {"ar", at(2026, 12, 23, 14, 5, 9),
         "\u0662\u0663\u200F/\u0661\u0662\u200F/\u0662\u0660\u0662\u0666 "
         "\u0662:\u0660\u0665:\u0660\u0669 \u0645"},
        {"en_US", at(812, 3, 4, 5, 6, 7), "3/4/0812 5:06:07 AM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.culture);
        // The text must match to the character when written, and the same text must read back as
        // the same time.
        EXPECT_EQ(formatDateTime(c.t, c.culture), c.text);
        EXPECT_EQ(parseDateTime(c.text, c.culture), c.t);
    }
}

// Dates across 1970..2100 with a stride that visits every hour, minute and second pattern,
// plus the edges: both ends of the range, leap days, midnight and noon, and wall-clock times
// that a daylight-saving zone skips or repeats.
TEST(CultureDateTimeFormat, RoundTripIsExactToTheSecond) {
    std::vector<LocalDateTime> dates = {
        at(1970, 1, 1, 0, 0, 0),     at(2100, 12, 31, 23, 59, 59), at(2000, 2, 29, 12, 0, 0),
        at(2096, 2, 29, 0, 0, 1),    at(2026, 3, 29, 2, 30, 0),    at(2026, 10, 25, 2, 30, 0),
        at(2026, 6, 15, 12, 0, 0),   at(2026, 6, 15, 0, 0, 0),     at(2069, 12, 31, 23, 59, 59),
    };
    const LocalDateTime last = at(2100, 12, 31, 23, 59, 59);
    // A step is 6 days and 4099 seconds, or 1:08:19, so the time of day shifts with the date: 1
    // January 00:00:00 is followed by 7 January 01:08:19. This gives about 7900 dates per culture.
    for (LocalDateTime t = at(1970, 1, 1); t <= last; t = t.plusSeconds(6 * 86400 + 4099))
        dates.push_back(t);

    for (const char* culture : cultures) {
        SCOPED_TRACE(culture);
        // One format object serves all the dates of a culture, so a call that left something
        // behind for the next would show up here.
        const CultureDateTimeFormat format(culture);
        int failures = 0;
        for (const LocalDateTime t : dates) {
            const std::string text = format.format(t);
            const auto back = format.parse(text);
            // An empty result is unequal to any time, so a text that cannot be read counts as a
            // failure too. All failures are counted, but only the first five are printed.
            if (back != t && ++failures <= 5)
                ADD_FAILURE() << "'" << text << "' read back as "
                              << (back ? std::to_string(back->seconds()) : "nothing")
                              << ", expected " << t.seconds();
        }
        EXPECT_EQ(failures, 0) << "pattern " << format.pattern();
    }
}

TEST(CultureDateTimeFormat, TextThatIsNotADateTimeOfTheCultureGivesNothing) {
    struct Case {
        const char* culture;
        const char* text;
    };
    // Covers blank text, a date without its time, text left over after a full match, fields out of
    // range, days the month does not have, another culture's pattern, and bytes that are not valid
    // UTF-8. A parser that rolled 31 February over into March would fail here.
    const Case cases[] = {
        {"en_US", ""},
        {"en_US", "   "},
        {"en_US", "garbage"},
        {"en_US", "12/23/2026"},
        {"en_US", "12/23/2026 2:05:09 PM and more"},
        {"en_US", "13/45/2026 2:05:09 PM"},
        {"en_US", "12/23/2026 25:05:09 PM"},
        {"en_US", "23.12.2026 14:05:09"},
        {"de_DE", "12/23/2026 2:05:09 PM"},
        {"de_DE", "31.02.2026 14:05:09"},
        {"fr_FR", "\xff\xfe\xfd"},
        {"ar", "12/23/2026 2:05:09 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.culture << " '" << c.text << "'");
        EXPECT_FALSE(parseDateTime(c.text, c.culture).has_value());
    }
}

TEST(CultureDateTimeFormat, SurroundingWhiteSpaceIsIgnored) {
    EXPECT_EQ(parseDateTime("  23.12.2026 14:05:09\n", "de_DE"), at(2026, 12, 23, 14, 5, 9));
}

TEST(CultureDateTimeFormat, CurrentCultureIsTheDefaultLocale) {
    // The default locale is restored before anything is compared, so a failed check cannot leave
    // de_DE set for later tests.
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    const std::string culture = currentCulture();
    icu::Locale::setDefault(saved, status);
    EXPECT_EQ(culture, "de_DE");
    EXPECT_EQ(formatDateTime(at(2026, 12, 23, 14, 5, 9), culture), "23.12.2026 14:05:09");
}

TEST(SystemWallClock, WallClockOfAnInstantInAZone) {
    using namespace std::chrono;
    // January and July fall on either side of the daylight-saving change, so one zone can be
    // checked at both of its offsets.
    const auto winterNoonUtc = sys_days{year{2026} / January / 15} + 12h;
    const auto summerNoonUtc = sys_days{year{2026} / July / 15} + 12h;
    struct Case {
        const char* zone;
        system_clock::time_point instant;
        LocalDateTime local;
    };
    // Berlin is one hour ahead of UTC in winter and two in summer. The Riyadh case adds 59.999
    // seconds and expects second 59, so fractions are cut, not rounded up into the next minute. An
    // unknown zone name gives UTC.
    const Case cases[] = {
        {"Europe/Berlin", winterNoonUtc, at(2026, 1, 15, 13, 0, 0)},
        {"Europe/Berlin", summerNoonUtc, at(2026, 7, 15, 14, 0, 0)},
        {"America/New_York", winterNoonUtc, at(2026, 1, 15, 7, 0, 0)},
        {"Asia/Riyadh", summerNoonUtc + 59s + 999ms, at(2026, 7, 15, 15, 0, 59)},
        {"No/SuchZone", summerNoonUtc, at(2026, 7, 15, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        EXPECT_EQ(SystemWallClock(c.zone).localTimeOf(c.instant), c.local);
    }
}

}  // namespace
}  // namespace engine
