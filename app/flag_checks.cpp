/*
 * Builds the CLI11 validators for flag values and reports argument errors. Each factory prepares
 * its range or choice text once, then returns a lambda that answers with an empty string for a
 * good value and the refusal text otherwise. The lambdas capture by copy because they run during
 * parsing, after the factory has returned.
 */
#include "app/flag_checks.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/engine/log_escape.h"

namespace app {

namespace {

// The shortest decimal text that reads back as `value`: 10, 170, 0.5.
std::string plain(double value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the two pointers.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

template <class Number>
bool readWhole(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, out);
    // Comparing `at` with `end` refuses trailing text: "12x" stops at the x. A value too large for
    // Number sets `ec`, so it is refused as well.
    return !text.empty() && ec == std::errc() && at == end;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, whatever the locale; other bytes must match exactly.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

int argumentError(const std::string& message) {
    std::fprintf(stderr, "ar-companion: %s\n", engine::escapeForLog(message).c_str());
    return argumentErrorExit;
}

CLI::Validator wholeNumberIn(long long lo, long long hi) {
    // Serves both the refusal and the validator's description, which CLI11 shows in the help.
    const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
    return CLI::Validator(
        [lo, hi, range](std::string& text) -> std::string {
            long long value = 0;
            if (readWhole(text, value) && value >= lo && value <= hi) return {};
            return "takes a whole number from " + range + ", not '" + text + "'";
        },
        range);
}

CLI::Validator numberIn(double lo, double hi, const std::string& unit) {
    const std::string range = plain(lo) + " to " + plain(hi);
    return CLI::Validator(
        [lo, hi, range, unit](std::string& text) -> std::string {
            double value = 0;
            // from_chars reads "nan" and "inf" as numbers: only a finite one is taken.
            if (readWhole(text, value) && std::isfinite(value) && value >= lo && value <= hi) return {};
            return "takes " + unit + " from " + range + ", not '" + text + "'";
        },
        range);
}

CLI::Validator oneOf(std::vector<std::string> choices, bool anyCase) {
    std::string list, set;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // The choices AR, EN, GE, FR give the list "AR, EN, GE or FR" and the set "{AR,EN,GE,FR}".
        // Testing i == 0 first keeps a single choice free of " or ".
        list += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
        set += (i == 0 ? "{" : ",") + choices[i];
    }
    set += "}";
    return CLI::Validator(
        [choices, anyCase, list](std::string& text) -> std::string {
            for (const std::string& choice : choices) {
                if (text == choice || (anyCase && sameIgnoringCase(text, choice))) {
                    text = choice;
                    return {};
                }
            }
            return "takes " + list + ", not '" + text + "'";
        },
        set);
}

// Only zero length is refused; a lone space passes.
CLI::Validator nonEmpty(const std::string& what) {
    return CLI::Validator(
        [what](std::string& text) -> std::string { return text.empty() ? "takes " + what + ", not ''" : ""; }, "");
}

}  // namespace app
