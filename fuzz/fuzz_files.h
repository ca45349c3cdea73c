// How one fuzz input holds the files of a package: the first file's bytes, then any number of
// sections, each a line "--- <path>" after a line break and that file's bytes up to the next
// section:
//
//   {"name": "fuzz", ...}
//   --- scenes/EN.json
//   {"objects": [...]}
//
// The model and package fuzzers read their inputs by this one rule, and so does the test that
// reads the model seeds back. A later section of the same path replaces the earlier one; a
// section whose path line has no line break after it is an empty file.
#pragma once

#include <string>
#include <string_view>

#include "package/content_package.h"

namespace fuzz {

[[nodiscard]] inline package::PackageFiles filesOfInput(std::string_view input, std::string firstPath) {
    package::PackageFiles files;
    constexpr std::string_view opener = "\n--- ";
    std::string path = std::move(firstPath);
    for (;;) {
        const std::size_t next = input.find(opener);
        files[path] = std::string(input.substr(0, next));
        if (next == std::string_view::npos) break;
        input.remove_prefix(next + opener.size());
        const std::size_t end = input.find('\n');
        path = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    return files;
}

}  // namespace fuzz
