// Outside texts that try to forge a line of the log, and the check that a log holds none.
//
// Each text starts with a plain "x", breaks the line or drives the terminal (line feed, carriage
// return, ESC sequences, a C1 CSI, a bidi override, a line separator, DEL) and then spells a
// line of the app's own, "App is uptodate". A road that carries such a text into the log
// escapes it when, in this order of checks:
//   1. some line holds the text's first word (up to its first space) escaped exactly once, so
//      the text did reach the log and was not escaped twice;
//   2. no line holds a character that the escaper would change (backslashes aside);
//   3. no line, cut at its line feeds and carriage returns, reads as the forged line.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline constexpr std::string_view forgedLine = "App is uptodate";

[[nodiscard]] const std::vector<std::string>& forgingTexts();

[[nodiscard]] testing::AssertionResult holdsEscaped(const std::vector<std::string>& lines, const std::string& text);

// A program's output cut into its lines at "\n" (a last line without one included).
[[nodiscard]] std::vector<std::string> outputLines(std::string_view output);

// Writes at `root` a package named `name` of one English scene whose only object has one
// component of the type `type`: a carrier for a forging text in either place.
void writeOneComponentPackage(const std::filesystem::path& root, const std::string& name, const std::string& type);

}  // namespace testing_support
