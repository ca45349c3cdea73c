/*
 * Converts between a zoneless count of seconds from 0001-01-01, calendar fields, the wall clock of
 * a time zone and text in a culture's own pattern. ICU counts milliseconds from 1970 instead, so
 * every crossing shifts by the same constant. A CultureDateTimeFormat builds its ICU formatter
 * once in the constructor, and format() and parse() share it, so text written by one follows the
 * pattern read by the other. If that setup fails, the formatter stays null and both give an empty
 * result.
 */
#include "platform/engine/culture_time.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cmath>

namespace engine {
namespace {

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t daysBeforeUnixEpoch = 719162;
// With 0001-01-01 as day 0, 1970-01-01 is day 719162; adding this to a Unix count gives
// LocalDateTime's count.
constexpr std::int64_t secondsBeforeUnixEpoch = daysBeforeUnixEpoch * LocalDateTime::secondsPerDay;

// Rounds towards minus infinity where C++ division rounds towards zero: for -1 and 1000 the
// quotient is 0 with a remainder, the signs differ, and the result is -1.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

UDate toUDate(LocalDateTime t) {
    return static_cast<UDate>(t.seconds() - secondsBeforeUnixEpoch) * 1000.0;
}

LocalDateTime fromUnixSeconds(std::int64_t unixSeconds) {
    return LocalDateTime::fromSeconds(unixSeconds + secondsBeforeUnixEpoch);
}

std::string toUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Rewrites every run of the year letter 'y' outside quoted literals to "yyyy", so the year is
// written in full (zero-padded below 1000) and never read back through a two-digit window.
icu::UnicodeString withFullYear(const icu::UnicodeString& pattern) {
    // M/d/yy becomes M/d/yyyy, and a lone y becomes yyyy too. A doubled quote, which stands for a
    // literal one, flips `quoted` twice and so leaves it unchanged.
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const char16_t c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            out.append(c);
            ++i;
        } else if (!quoted && c == u'y') {
            while (i < pattern.length() && pattern.charAt(i) == u'y') ++i;
            out.append(u"yyyy");
        } else {
            out.append(c);
            ++i;
        }
    }
    return out;
}

// Narrow and ordinary no-break spaces become plain spaces, so the stored text is plain
// space-separated text that reads the same in a log line or a hand-edited settings file.
icu::UnicodeString withPlainSpaces(icu::UnicodeString pattern) {
    pattern.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x202F)), u" ");
    pattern.findAndReplace(icu::UnicodeString(static_cast<UChar32>(0x00A0)), u" ");
    return pattern;
}

icu::UnicodeString patternOf(const icu::DateFormat* format) {
    icu::UnicodeString pattern;
    // A null format, or one that is not a SimpleDateFormat, fails the cast and gives an empty
    // pattern, which the constructor replaces with a fixed one.
    if (auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
    return pattern;
}

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::fromFields(const DateTimeFields& f) {
    using namespace std::chrono;
    if (f.year < minYear || f.year > maxYear) return std::nullopt;
    // The ranges are tested before the casts below, since std::chrono's month and day hold only
    // small values and would not keep a larger or negative number intact.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31) return std::nullopt;
    if (f.hour < 0 || f.hour > 23 || f.minute < 0 || f.minute > 59 || f.second < 0 ||
        f.second > 59)
        return std::nullopt;
    const year_month_day date{year{f.year}, month{static_cast<unsigned>(f.month)},
                              day{static_cast<unsigned>(f.day)}};
    // Catches days that the month lacks, such as 31 April or 29 February in a common year.
    if (!date.ok()) return std::nullopt;
    const std::int64_t days = sys_days{date}.time_since_epoch().count() + daysBeforeUnixEpoch;
    return fromSeconds(days * secondsPerDay + f.hour * secondsPerHour + f.minute * secondsPerMinute +
                       f.second);
}

std::optional<LocalDateTime> LocalDateTime::fromFields(int year, int month, int day, int hour,
                                                       int minute, int second) {
    return fromFields(DateTimeFields{year, month, day, hour, minute, second});
}

DateTimeFields LocalDateTime::fields() const {
    using namespace std::chrono;
    // Flooring keeps secondOfDay from going negative even when seconds_ is. A secondOfDay of 3725
    // then splits into 1 hour, 2 minutes and 5 seconds.
    const std::int64_t days = floorDiv(seconds_, secondsPerDay);
    const std::int64_t secondOfDay = seconds_ - days * secondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days - daysBeforeUnixEpoch}}};
    return DateTimeFields{static_cast<int>(date.year()),
                          static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())),
                          static_cast<int>(secondOfDay / secondsPerHour),
                          static_cast<int>(secondOfDay % secondsPerHour / secondsPerMinute),
                          static_cast<int>(secondOfDay % secondsPerMinute)};
}

// --- clocks ---------------------------------------------------------------------------------

struct SystemWallClock::Zone {
    std::unique_ptr<icu::TimeZone> zone;
};

SystemWallClock::SystemWallClock(std::string timeZoneId) : zone_(std::make_unique<Zone>()) {
    if (timeZoneId.empty()) {
        zone_->zone.reset(icu::TimeZone::createDefault());
    } else {
        // An unknown id comes back as ICU's "Etc/Unknown" zone, which has offset 0.
        zone_->zone.reset(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
    }
}

// Defaulted here rather than in the class, because deleting a Zone needs its full definition.
SystemWallClock::~SystemWallClock() = default;

LocalDateTime SystemWallClock::now() const { return localTimeOf(std::chrono::system_clock::now()); }

LocalDateTime SystemWallClock::localTimeOf(std::chrono::system_clock::time_point instant) const {
    using namespace std::chrono;
    // ICU takes and returns milliseconds, so the sum stays in them until the last step. The false
    // passed to getOffset says that the instant is UTC, not local time.
    const std::int64_t unixMillis = duration_cast<milliseconds>(instant.time_since_epoch()).count();
    std::int32_t rawOffset = 0;
    std::int32_t dstOffset = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (zone_->zone)
        zone_->zone->getOffset(static_cast<UDate>(unixMillis), false, rawOffset, dstOffset, status);
    // A failed lookup may not leave half an offset behind, so the result falls back to UTC.
    if (U_FAILURE(status)) rawOffset = dstOffset = 0;
    const std::int64_t localMillis = unixMillis + rawOffset + dstOffset;
    // Half a second before 1970 is -500 ms and floors to second -1, which is 23:59:59 of the day
    // before; truncation would give midnight.
    return fromUnixSeconds(floorDiv(localMillis, 1000));
}

// --- text -----------------------------------------------------------------------------------

std::string currentCulture() { return icu::Locale::getDefault().getName(); }

struct CultureDateTimeFormat::Impl {
    std::unique_ptr<icu::SimpleDateFormat> format;
};

CultureDateTimeFormat::CultureDateTimeFormat(std::string_view culture)
    : culture_(culture), impl_(std::make_unique<Impl>()) {
    // Reads the stored copy, because a string_view need not end in a null character.
    const icu::Locale locale(culture_.c_str());
    const std::unique_ptr<icu::DateFormat> date(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    const std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    icu::UnicodeString datePattern = patternOf(date.get());
    icu::UnicodeString timePattern = patternOf(time.get());
    if (datePattern.isEmpty()) datePattern = u"yyyy-MM-dd";
    if (timePattern.isEmpty()) timePattern = u"HH:mm:ss";
    // Date pattern M/d/yy and time pattern h:mm:ss a join as M/d/yyyy h:mm:ss a.
    const icu::UnicodeString pattern =
        withPlainSpaces(withFullYear(datePattern) + u" " + timePattern);
    pattern_ = toUtf8(pattern);

    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
    // Leaves impl_->format null, which format() and parse() test first; pattern_ is already set by
    // then.
    if (U_FAILURE(status)) return;
    // Wall-clock fields go through UTC so no zone rule can shift or reject them.
    std::unique_ptr<icu::Calendar> calendar(format->getCalendar()->clone());
    calendar->adoptTimeZone(icu::TimeZone::getGMT()->clone());
    // The Gregorian calendar proper in every year, matching LocalDateTime's own arithmetic;
    // ICU would otherwise switch to Julian dates before 1582.
    if (auto* gregorian = dynamic_cast<icu::GregorianCalendar*>(calendar.get()))
        gregorian->setGregorianChange(U_DATE_MIN, status);
    if (U_FAILURE(status)) return;
    // The formatter takes ownership of the calendar, hence the release().
    format->adoptCalendar(calendar.release());
    // Must follow adoptCalendar, since the flag is also set on the calendar held at that moment.
    // Strict fields make parse() refuse 31 February instead of rolling it into March.
    format->setLenient(false);
    impl_->format = std::move(format);
}

CultureDateTimeFormat::~CultureDateTimeFormat() = default;

std::string CultureDateTimeFormat::format(LocalDateTime t) const {
    if (!impl_->format) return {};
    icu::UnicodeString text;
    impl_->format->format(toUDate(t), text);
    return toUtf8(text);
}

std::optional<LocalDateTime> CultureDateTimeFormat::parse(std::string_view text) const {
    if (!impl_->format) return std::nullopt;
    const std::string_view body = trimmed(text);
    if (body.empty()) return std::nullopt;
    const icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(body.data(), static_cast<int32_t>(body.size())));
    icu::ParsePosition position(0);
    const UDate date = impl_->format->parse(u, position);
    // Text left over after a valid date is refused too. Both index and length count UTF-16 units,
    // so they compare directly, unlike the byte length of `body`.
    if (position.getErrorIndex() >= 0 || position.getIndex() != u.length()) return std::nullopt;
    if (!std::isfinite(date)) return std::nullopt;
    const double unixSeconds = std::floor(date / 1000.0);
    // Both optionals hold a value, because fromFields accepts minYear and maxYear themselves.
    const LocalDateTime earliest = *LocalDateTime::fromFields(LocalDateTime::minYear, 1, 1);
    const LocalDateTime latest =
        *LocalDateTime::fromFields(LocalDateTime::maxYear, 12, 31, 23, 59, 59);
    // The range is checked while still a double, because converting one that does not fit an int64
    // is undefined. Whole seconds in this range are exact in a double.
    const double localSeconds = unixSeconds + static_cast<double>(secondsBeforeUnixEpoch);
    if (localSeconds < static_cast<double>(earliest.seconds()) ||
        localSeconds > static_cast<double>(latest.seconds()))
        return std::nullopt;
    return LocalDateTime::fromSeconds(static_cast<std::int64_t>(localSeconds));
}

// Builds a whole ICU formatter for one call, as parseDateTime does; for many values, keep one
// CultureDateTimeFormat.
std::string formatDateTime(LocalDateTime t, std::string_view culture) {
    return CultureDateTimeFormat(culture).format(t);
}

std::optional<LocalDateTime> parseDateTime(std::string_view text, std::string_view culture) {
    return CultureDateTimeFormat(culture).parse(text);
}

}  // namespace engine
