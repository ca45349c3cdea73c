// Whole-file reads and writes and folder listings, for tests that look at what is on disk.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace testing_support {

void writeFile(const std::filesystem::path& path, std::string_view bytes);
// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string readFile(const std::filesystem::path& path);
// The names of the entries of `dir`.
[[nodiscard]] std::set<std::string> namesIn(const std::filesystem::path& dir);

}  // namespace testing_support
