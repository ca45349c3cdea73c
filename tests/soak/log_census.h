// The soak's reading of the log: every line the app writes is sorted into one kind and counted;
// nothing is kept but the counts and the first few error lines, so a run of any length reads
// the log in constant memory.
//
// Kinds, checked in this order:
//   expected error  a line that looks like an error but that the app writes by design under
//                   the soak's own input (see expectedErrorPatterns in log_census.cpp)
//   error           a line that reports a failure: a failing timed routine or hook ("Error in "),
//                   a guarded platform call that threw ("Exception: "), a failed click, build or
//                   initialisation (" failed"), anything that "could not" be done, the text of a
//                   missing object, a routine refused to an inactive component, the gate's
//                   transport and network errors, and any line holding "unknown error" or an
//                   "Error:" / "error:" text
//   driver          the soak's own presses and misses ("Demo: ...")
//   app             every other line; the families listed in log_census.cpp are counted apart
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/log.h"

namespace soak {

enum class LineKind { expectedError, error, driver, app };

[[nodiscard]] LineKind classifyLine(std::string_view line);

class LogCensus {
public:
    static constexpr std::size_t keptErrors = 20;

    // Reads and counts every line in `log`, then empties it.
    void take(engine::MemoryLogSink& log);
    void count(std::string_view line);

    [[nodiscard]] std::uint64_t lines(LineKind kind) const { return byKind_[static_cast<std::size_t>(kind)]; }
    // Counts of the app's line families and of each expected error, by name.
    [[nodiscard]] const std::map<std::string, std::uint64_t>& families() const { return families_; }
    [[nodiscard]] const std::map<std::string, std::uint64_t>& expectedErrors() const { return expected_; }
    // The first error lines, as written.
    [[nodiscard]] const std::vector<std::string>& firstErrors() const { return errors_; }

private:
    std::uint64_t byKind_[4] = {};
    std::map<std::string, std::uint64_t> families_;
    std::map<std::string, std::uint64_t> expected_;
    std::vector<std::string> errors_;
};

}  // namespace soak
