// The checks on the runner's flag values, and the one exit status of every argument error.
//
// Each check reads the whole value, or refuses it with one short message that quotes the value
// and says what the flag takes, its bounds in plain numbers: "--frames: takes a whole number
// from 1 to 2147483647, not '0'". A number is read in plain decimal only (no hex, no sign
// where none is allowed), so NaN, infinities and values beyond the bounds never pass; a text
// flag whose empty value would mean "the default" refuses the empty value instead.
//
// CLI11 runs a check before it converts the value, so the option's variable only ever gets a
// value that passed. `oneOf` writes the choice back in its own spelling ("en" becomes "EN"
// with `anyCase`): give it to an option with transform(), since check() hands it a copy.
#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

namespace app {

// The exit status of every argument error: a flag the runner does not know, a value it
// refuses, flags that do not go together. 0 is a run that ended well, 1 a run that failed
// (a broken package, no window, an output file not written whole).
inline constexpr int argumentErrorExit = 2;

// The largest frame a flag names (--frames, a screenshot's frame): past it a number is refused,
// never wrapped.
inline constexpr long long maxFrame = 2147483647;

// Writes "ar-companion: <message>" to stderr and returns argumentErrorExit. The message quotes
// the values given, so it is escaped here, once, as a whole: pass it unescaped.
int argumentError(const std::string& message);

// A whole number in [lo, hi].
[[nodiscard]] CLI::Validator wholeNumberIn(long long lo, long long hi);
// A finite number in [lo, hi]; `unit` names what it counts ("degrees").
[[nodiscard]] CLI::Validator numberIn(double lo, double hi, const std::string& unit);
// One of `choices`; with `anyCase` in any case, written back as the choice is spelt.
[[nodiscard]] CLI::Validator oneOf(std::vector<std::string> choices, bool anyCase = false);
// Any text but the empty one; `what` names what the flag takes ("a folder").
[[nodiscard]] CLI::Validator nonEmpty(const std::string& what);

}  // namespace app
