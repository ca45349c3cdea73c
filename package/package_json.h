// The one reader of a package's JSON files (manifest, scenes, templates, string tables), used by
// the app and by the build's tools alike. A text is read as one JSON document and nothing else,
// in this order:
//   1. a zero byte anywhere refuses it: the JSON library takes one for the end of its input and
//      would never look at what follows, and valid JSON holds none (in a string it is escaped);
//   2. arrays and objects nested deeper than maxJsonDepth refuse it, before it is parsed, so no
//      walk of a document read here goes deeper than that;
//   3. it must parse as JSON with nothing but white space after the document.
// A refused text gives its reason in the form of a problem's message ("is not valid JSON").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace package {

[[nodiscard]] std::optional<nlohmann::json> parsePackageJson(std::string_view text, std::string& why);

}  // namespace package
