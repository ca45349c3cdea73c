// The text of the settings file: one JSON object whose values are text.
//
// Both functions work on bytes in memory and never touch a file, so a fuzzer and the tests can
// drive them directly. Neither throws on any input.
//
// readSettingsText, in this order:
//   1. The bytes must be exactly one JSON object, with nothing after it but white space: bad
//      syntax, invalid UTF-8, another type at the top level, or anything after the object (an
//      embedded zero byte included) gives `isObject` false and nothing else.
//   2. Each key whose value is text is kept; of repeated keys the last one wins.
//   3. Each key whose value is of another type (number, true, false, null, array, object) is
//      listed in `otherKeys`, in the order of the file; its value is dropped.
//   The bytes are read by a streaming parser that builds no document tree, so deep nesting
//   costs neither stack nor a tree's memory.
//
// writeSettingsText writes the object with a two-space indent and a final line break, the form
// every earlier version wrote and reads back. A key or value that is not valid UTF-8 cannot be
// JSON text: each of its ill-formed bytes is written as U+FFFD, and the key is listed in
// `repairedKeys`.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SettingsText {
    bool isObject = false;
    std::map<std::string, std::string> values;
    std::vector<std::string> otherKeys;
};

[[nodiscard]] SettingsText readSettingsText(std::string_view bytes);

struct WrittenSettings {
    std::string text;
    std::vector<std::string> repairedKeys;
};

[[nodiscard]] WrittenSettings writeSettingsText(const std::map<std::string, std::string>& values);

}  // namespace engine
