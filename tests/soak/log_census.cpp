#include "soak/log_census.h"

#include <array>

namespace soak {

namespace {

// A line matches when it starts with `start` and holds `part` (either may be empty).
struct Pattern {
    std::string_view name;
    std::string_view start;
    std::string_view part;

    // An empty start and part match a line that is a bare number.
    [[nodiscard]] bool matches(std::string_view line) const {
        if (start.empty() && part.empty()) return isNumber(line);
        return line.starts_with(start) && (part.empty() || line.find(part) != std::string_view::npos);
    }

    static bool isNumber(std::string_view line) {
        if (line.starts_with('-')) line.remove_prefix(1);
        return !line.empty() && line.find_first_not_of("0123456789.") == std::string_view::npos;
    }
};

// Lines of the failure kinds that the app writes by design under the soak's input. The list is
// empty: the script's input is all a user or the tracking package can give, the gate reads a
// sound version file, and the app meets all of it without a failure line, so every such line
// is a fault. A line added here needs its reason beside it.
constexpr std::array<Pattern, 0> expectedErrorPatterns{};

constexpr std::array<Pattern, 10> errorPatterns{{
    {"failing routine or hook", "Error in ", ""},
    {"guarded call", "Exception: ", ""},
    {"transport error", " Error: ", ""},
    {"no network", "Error. Check internet connection!", ""},
    {"failed", "", " failed"},
    {"could not", "", "could not"},
    {"missing object", "", "has been destroyed or was never set"},
    {"routine refused", "Timed routine not started", ""},
    {"unknown error", "", "unknown error"},
    {"error text", "", "rror:"},
}};

constexpr std::array<Pattern, 23> appFamilies{{
    {"scene opened", "Scene '", "' opened"},
    {"scene closed", "Scene '", "closed and marked visited"},
    {"target found", "Trackable ", " found"},
    {"target lost", "Trackable ", " lost"},
    {"scene closed after loss", "close scene after tracking lost", ""},
    {"annotation entering", "Annotation '", "' entering"},
    {"narration", "Narration of '", ""},
    {"menu opened", "Open side menuTrue", ""},
    {"menu closed", "Open side menuFalse", ""},
    {"option clicked", "OptionButton is Clicked", ""},
    {"page shown", "", " shown"},
    {"page hidden", "", " hidden"},
    {"language scene loaded", "Language scene '", "' loaded."},
    {"app up to date", "App is uptodate", ""},
    {"intro", "Intro", ""},
    {"instruction", "----------showInstruction", ""},
    {"splash", "", "splash screen"},
    {"gate", "Received: ", ""},
    {"gate", "Found Version: ", ""},
    {"option state", "setting_", ""},
    {"frame rate", "targetFrameRate: ", ""},
    {"frame rate", "vSyncCount: ", ""},
    {"number", "", ""},  // a bare number: the targets in view, the version read
}};

template <std::size_t N>
const Pattern* firstMatch(const std::array<Pattern, N>& patterns, std::string_view line) {
    for (const Pattern& p : patterns)
        if (p.matches(line)) return &p;
    return nullptr;
}

}  // namespace

LineKind classifyLine(std::string_view line) {
    if (firstMatch(expectedErrorPatterns, line)) return LineKind::expectedError;
    if (firstMatch(errorPatterns, line)) return LineKind::error;
    if (line.starts_with("Demo: ")) return LineKind::driver;
    return LineKind::app;
}

void LogCensus::take(engine::MemoryLogSink& log) {
    for (const std::string& line : log.lines()) count(line);
    log.clear();
}

void LogCensus::count(std::string_view line) {
    const LineKind kind = classifyLine(line);
    ++byKind_[static_cast<std::size_t>(kind)];
    switch (kind) {
        case LineKind::expectedError: ++expected_[std::string(firstMatch(expectedErrorPatterns, line)->name)]; break;
        case LineKind::error:
            if (errors_.size() < keptErrors) errors_.emplace_back(line);
            break;
        case LineKind::driver: break;
        case LineKind::app: {
            const Pattern* family = firstMatch(appFamilies, line);
            ++families_[family ? std::string(family->name) : std::string("other")];
            break;
        }
    }
}

}  // namespace soak
