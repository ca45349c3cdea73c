#include "package/package_json.h"

#include "package/package_caps.h"

namespace package {

namespace {

// Whether arrays and objects nest deeper than `limit` anywhere in `text`, brackets inside
// strings not counted. On valid JSON this is the document's own nesting; a text that is not
// valid JSON is refused by the parser in any case.
bool nestsDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<nlohmann::json> parsePackageJson(std::string_view text, std::string& why) {
    if (text.find('\0') != std::string_view::npos) {
        why = "is not valid JSON: it holds a zero byte";
        return std::nullopt;
    }
    if (nestsDeeperThan(text, maxJsonDepth)) {
        why = "nests arrays and objects deeper than " + std::to_string(maxJsonDepth);
        return std::nullopt;
    }
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        why = "is not valid JSON";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace package
