// soak: runs the whole sample app headless for many frames under a seeded random script (see
// soak_run.h), prints its figures and exits non-zero when a requirement failed.
//
//   soak [--frames N] [--warmup N] [--seed S] [--log]
//
// --log prints every log line with its frame number as the run reads it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "soak/soak_run.h"

namespace {

// Freed blocks wait in AddressSanitizer's quarantine, so resident memory measures the quarantine
// filling up rather than the app; under it the figures are printed but not judged.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif

// Parses the whole of text as a decimal number. strtoull stops at the first character it cannot
// use, so "12x" leaves end on the x and is refused, and an empty string leaves end at text and is
// refused too. On failure out keeps its value.
bool readNumber(const char* text, std::uint64_t& out) {
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (!end || *end != '\0' || end == text) return false;
    out = value;
    return true;
}

// Prints the figures of a finished report. The counters are cast to unsigned long long because
// std::uint64_t may be another type, which %llu would not accept.
void print(const soak::SoakReport& r, const soak::SoakOptions& o) {
    std::printf("soak: seed %u\n", o.seed);
    std::printf("frames            %llu (%.0f s of app time)\n", static_cast<unsigned long long>(r.frames), r.appSeconds);
    std::printf("wall time         %.1f s, %.0f frames per second\n", r.wallSeconds,
                r.wallSeconds > 0 ? static_cast<double>(r.frames) / r.wallSeconds : 0.0);
    std::printf("warm-up           %llu frames\n", static_cast<unsigned long long>(r.warmupEndFrame));
    // The growth is relative to the reading after warm-up: 200 MiB and then 210 MiB gives 100 *
    // (210 / 200 - 1) = +5.0 %. That reading stays 0 when warm-up never ended, and the test for it
    // prints +0.0 % instead of dividing by zero.
    std::printf("resident memory   %.1f MiB after warm-up, %.1f MiB at the end (%+.1f %%)%s\n",
                static_cast<double>(r.residentAfterWarmup) / (1024.0 * 1024.0),
                static_cast<double>(r.residentAtEnd) / (1024.0 * 1024.0),
                r.residentAfterWarmup ? 100.0 * (static_cast<double>(r.residentAtEnd) / static_cast<double>(r.residentAfterWarmup) - 1.0) : 0.0,
                o.checkMemory ? "" : " (not judged under the address sanitizer)");
    const auto& a = r.actions;
    const auto done = [&a](soak::ActionKind k) { return static_cast<unsigned long long>(a[static_cast<std::size_t>(k)].done); };
    const auto family = [&r](const char* name) {
        const auto it = r.log.families().find(name);
        return static_cast<unsigned long long>(it == r.log.families().end() ? 0 : it->second);
    };
    std::printf("language scenes   %llu loaded (%llu switches pressed in the menu, %llu choices on the language page)\n",
                family("language scene loaded"), done(soak::ActionKind::languageSwitch), done(soak::ActionKind::languageChoice));
    std::printf("restarts          %llu\n", done(soak::ActionKind::restart));
    std::printf("launches          %llu (the first, then one after each exit)\n", static_cast<unsigned long long>(r.launches));
    std::printf("actions           tried / took effect\n");
    // The name is copied into a std::string because %s needs terminated text, which a string_view
    // does not promise; the temporary lives until printf has returned.
    for (std::size_t k = 0; k < soak::actionKindCount; ++k)
        std::printf("  %-16s %8llu / %llu\n", std::string(soak::actionName(static_cast<soak::ActionKind>(k))).c_str(),
                    static_cast<unsigned long long>(r.actions[k].tried), static_cast<unsigned long long>(r.actions[k].done));
    std::printf("routines          %zu live at the end, at most %zu at a check; %llu checks, %zu orphaned, %zu out of effect\n",
                r.lastRoutines.live, r.mostRoutines, static_cast<unsigned long long>(r.routineChecks),
                r.lastRoutines.orphaned(), r.lastRoutines.outOfEffect);
    std::printf("log lines         %llu app, %llu driver, %llu expected errors, %llu errors\n",
                static_cast<unsigned long long>(r.log.lines(soak::LineKind::app)),
                static_cast<unsigned long long>(r.log.lines(soak::LineKind::driver)),
                static_cast<unsigned long long>(r.log.lines(soak::LineKind::expectedError)),
                static_cast<unsigned long long>(r.log.lines(soak::LineKind::error)));
    for (const auto& [name, n] : r.log.families())
        std::printf("  %-24s %llu\n", name.c_str(), static_cast<unsigned long long>(n));
    for (const auto& [name, n] : r.log.expectedErrors())
        std::printf("  expected: %-14s %llu\n", name.c_str(), static_cast<unsigned long long>(n));
    for (const std::string& line : r.log.firstErrors()) std::printf("  error: %s\n", line.c_str());
    for (const std::string& failure : r.failures) std::printf("FAILED: %s\n", failure.c_str());
    // The same test decides the exit status in main, so the last line and the status agree.
    std::printf("soak: %s\n", r.failures.empty() ? "passed" : "failed");
}

}  // namespace

// Exits with 0 when every requirement held, 1 when one failed and 2 when the command line cannot
// be read, in which case no run starts.
int main(int argc, char** argv) {
    soak::SoakOptions options;
    options.checkMemory = !underAddressSanitizer;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (flag == "--log") {
            options.echoLog = true;
            continue;
        }
        std::uint64_t value = 0;
        // Every flag but --log takes a number, read before the flag's name is looked at. So
        // "--frames" at the end and "--bogus x" both get the usage line, while "--bogus 5" gets
        // past here and is reported as unknown below.
        if (i + 1 >= argc || !readNumber(argv[i + 1], value)) {
            std::fprintf(stderr, "usage: soak [--frames N] [--warmup N] [--seed S] [--log]\n");
            return 2;
        }
        // Steps over the number, so that the loop goes on at the next flag; this is why the
        // message below finds the unknown flag at argv[i - 1].
        ++i;
        if (flag == "--frames") options.frames = value;
        else if (flag == "--warmup") options.warmupFrames = value;
        else if (flag == "--seed") options.seed = static_cast<std::uint32_t>(value);
        else {
            std::fprintf(stderr, "soak: unknown flag %s\n", argv[i - 1]);
            return 2;
        }
    }
    const soak::SoakReport report = soak::runSoak(options);
    print(report, options);
    return report.failures.empty() ? 0 : 1;
}
