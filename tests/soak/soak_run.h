// One soak run: the whole sample app, from the gate through the master scene to a language
// scene, stepped frame after frame with the script's unpaced deltas (no frame waits for the
// clock) while the seeded script acts on it. The settings live in a private folder, so restarts,
// language switches and exits save and read a real file.
//
// When the app quits (its Exit command), it is launched again over the same folder, as a user
// would start it again; the script goes on with the new app.
//
// Warm-up lasts at least `warmupFrames` and until every language scene has loaded once (with it
// each scene's narration clips); until then the script favours the languages not seen yet. The
// resident memory is read when warm-up ends and after the last frame.
//
// The requirements, each a line of `failures` when broken:
//   - no error line in the log (log_census.h says which lines are errors);
//   - every live routine belongs to a component in the loaded scenes, and none to a component
//     out of effect (routine_census.h), checked every `checkEvery` frames and at the end;
//   - resident memory at the end within `memoryTolerance` of its value after warm-up (unless
//     checkMemory is off: a sanitizer's quarantine keeps freed memory resident);
//   - warm-up ends, and every kind of action took effect at least once.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "soak/log_census.h"
#include "soak/routine_census.h"
#include "soak/soak_script.h"

namespace soak {

struct SoakOptions {
    std::uint64_t frames = 1'000'000;
    std::uint64_t warmupFrames = 5'000;
    std::uint32_t seed = 13;
    std::uint64_t checkEvery = 1'000;
    bool checkMemory = true;
    double memoryTolerance = 0.10;
    bool echoLog = false;  // print every log line, with its frame number, as it is read
};

struct SoakReport {
    std::uint64_t frames = 0;
    double wallSeconds = 0.0;
    double appSeconds = 0.0;  // the sum of the frame deltas
    std::uint64_t warmupEndFrame = 0;
    std::size_t residentAfterWarmup = 0;
    std::size_t residentAtEnd = 0;
    std::array<ActionCount, actionKindCount> actions{};
    std::uint64_t launches = 0;
    std::uint64_t routineChecks = 0;
    RoutineCensus lastRoutines;
    std::size_t mostRoutines = 0;
    LogCensus log;
    std::vector<std::string> failures;
};

[[nodiscard]] SoakReport runSoak(const SoakOptions& options);

}  // namespace soak
