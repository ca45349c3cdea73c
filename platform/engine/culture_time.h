// Local wall-clock date-times, the clock that reads them, and their text in a culture.
//
// A LocalDateTime is a plain value: whole seconds since 0001-01-01 00:00:00 of the proleptic
// Gregorian calendar, with no time zone attached. Tick 0, the zero date, stands for "none".
// Arithmetic is integer arithmetic on seconds, so "7 days later" and "next day at 10:00" are
// exact, and the span between two values ignores daylight-saving shifts (wall clock minus wall
// clock).
//
// Text is the culture's general pattern: its short date, one space, its medium time (to the
// second), with the year always written in full so that every year round-trips (two-digit years
// would fold 1970 and 2070 together). A culture is an ICU locale id such as "en_US" or "de_DE":
// "12/23/2026 2:05:09 PM", "23.12.2026 14:05:09". Formatting and parsing never apply a time zone,
// so a wall-clock time that a zone skips at a daylight-saving change still round-trips exactly.
// Parsing is strict and must consume the whole text (surrounding white space aside); anything
// else yields no value, and the caller decides what to log.
//
// The clock is the only place where a time zone applies: SystemWallClock turns the system's
// instant into wall-clock fields of the ICU default time zone, or of a zone given by id.
#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Calendar fields of a LocalDateTime, proleptic Gregorian: month 1..12, day 1..31.
struct DateTimeFields {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTimeFields&, const DateTimeFields&) = default;
};

class LocalDateTime {
public:
    static constexpr std::int64_t secondsPerMinute = 60;
    static constexpr std::int64_t secondsPerHour = 3600;
    static constexpr std::int64_t secondsPerDay = 86400;
    static constexpr int minYear = 1;
    static constexpr int maxYear = 9999;

    // The zero date.
    constexpr LocalDateTime() = default;

    [[nodiscard]] static constexpr LocalDateTime fromSeconds(std::int64_t seconds) {
        LocalDateTime t;
        t.seconds_ = seconds;
        return t;
    }
    // Empty when a field is out of range (month 13, February 30, hour 24, a year outside
    // minYear..maxYear ...).
    [[nodiscard]] static std::optional<LocalDateTime> fromFields(const DateTimeFields& fields);
    [[nodiscard]] static std::optional<LocalDateTime> fromFields(int year, int month, int day,
                                                                 int hour = 0, int minute = 0,
                                                                 int second = 0);

    [[nodiscard]] constexpr std::int64_t seconds() const { return seconds_; }
    [[nodiscard]] constexpr bool isZero() const { return seconds_ == 0; }
    [[nodiscard]] DateTimeFields fields() const;

    [[nodiscard]] constexpr LocalDateTime plusSeconds(std::int64_t s) const {
        return fromSeconds(seconds_ + s);
    }
    [[nodiscard]] constexpr LocalDateTime plusMinutes(std::int64_t m) const {
        return plusSeconds(m * secondsPerMinute);
    }
    [[nodiscard]] constexpr LocalDateTime plusHours(std::int64_t h) const {
        return plusSeconds(h * secondsPerHour);
    }
    [[nodiscard]] constexpr LocalDateTime plusDays(std::int64_t d) const {
        return plusSeconds(d * secondsPerDay);
    }
    // Midnight at the start of this value's day.
    [[nodiscard]] constexpr LocalDateTime startOfDay() const {
        std::int64_t r = seconds_ % secondsPerDay;
        if (r < 0) r += secondsPerDay;
        return fromSeconds(seconds_ - r);
    }

    friend constexpr auto operator<=>(LocalDateTime, LocalDateTime) = default;

private:
    std::int64_t seconds_ = 0;
};

// Seconds from `from` to `to`; negative when `to` is earlier.
[[nodiscard]] constexpr std::int64_t secondsBetween(LocalDateTime from, LocalDateTime to) {
    return to.seconds() - from.seconds();
}
// The day part of the span from `from` to `to`, truncated toward zero: 6 days 23 hours is 6,
// minus 6 days 23 hours is -6.
[[nodiscard]] constexpr std::int64_t wholeDaysBetween(LocalDateTime from, LocalDateTime to) {
    return secondsBetween(from, to) / LocalDateTime::secondsPerDay;
}

// The source of "now" as a local wall-clock time.
class WallClock {
public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual LocalDateTime now() const = 0;
};

// The system clock seen in a time zone: the ICU default zone, or the zone named by an IANA id
// ("Europe/Berlin"). An id ICU does not know reads as UTC. Sub-second parts are dropped.
class SystemWallClock final : public WallClock {
public:
    explicit SystemWallClock(std::string timeZoneId = {});
    ~SystemWallClock() override;
    SystemWallClock(const SystemWallClock&) = delete;
    SystemWallClock& operator=(const SystemWallClock&) = delete;

    [[nodiscard]] LocalDateTime now() const override;
    [[nodiscard]] LocalDateTime localTimeOf(std::chrono::system_clock::time_point instant) const;

private:
    struct Zone;
    std::unique_ptr<Zone> zone_;
};

// A clock that stands still until it is set or advanced: for tests and replays.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(LocalDateTime start = {}) : now_(start) {}
    [[nodiscard]] LocalDateTime now() const override { return now_; }
    void set(LocalDateTime t) { now_ = t; }
    void advanceSeconds(std::int64_t s) { now_ = now_.plusSeconds(s); }

private:
    LocalDateTime now_;
};

// The ICU default locale's id ("en_US", "de_DE" ...), taken from the process environment.
[[nodiscard]] std::string currentCulture();

// Formats and parses date-time text in one culture. Building one is costly (ICU loads the
// culture's patterns); keep it when converting often. Not safe for concurrent use.
class CultureDateTimeFormat {
public:
    explicit CultureDateTimeFormat(std::string_view culture);
    ~CultureDateTimeFormat();
    CultureDateTimeFormat(const CultureDateTimeFormat&) = delete;
    CultureDateTimeFormat& operator=(const CultureDateTimeFormat&) = delete;

    [[nodiscard]] const std::string& culture() const { return culture_; }
    // The ICU pattern in use, e.g. "M/d/yyyy h:mm:ss a".
    [[nodiscard]] const std::string& pattern() const { return pattern_; }
    // UTF-8 text; empty only if ICU cannot format at all for this culture.
    [[nodiscard]] std::string format(LocalDateTime t) const;
    [[nodiscard]] std::optional<LocalDateTime> parse(std::string_view text) const;

private:
    struct Impl;
    std::string culture_;
    std::string pattern_;
    std::unique_ptr<Impl> impl_;
};

// One-off conversions; each builds a CultureDateTimeFormat.
[[nodiscard]] std::string formatDateTime(LocalDateTime t, std::string_view culture);
[[nodiscard]] std::optional<LocalDateTime> parseDateTime(std::string_view text,
                                                         std::string_view culture);

}  // namespace engine
