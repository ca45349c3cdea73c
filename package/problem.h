// A fault of a content package: the file (relative to the package folder), the JSON pointer
// of the value at fault ("" for the file as a whole) and a message that says what is wrong and
// what is expected. Problems are collected, never thrown: a check reports all it finds.
#pragma once

#include <string>
#include <vector>

namespace package {

struct Problem {
    std::string file;
    std::string pointer;
    std::string message;

    // "file: /pointer: message", the form of every report line. The three parts carry text of
    // the package (file names, keys, quoted values), so each is escaped for the log here, once:
    // a problem is printed only through this line, whoever prints it.
    [[nodiscard]] std::string line() const;
    friend bool operator==(const Problem&, const Problem&) = default;
};

using Problems = std::vector<Problem>;

// The problems in their first order, each once: a template used by several scenes, or a file
// read by several checks, reports its own faults once.
[[nodiscard]] Problems withoutRepeats(Problems problems);

}  // namespace package

namespace package {
// A key as one token of a JSON pointer ('~' and '/' escaped).
[[nodiscard]] std::string pointerToken(std::string_view key);
}  // namespace package
