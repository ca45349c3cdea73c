#include "gate/app_versions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/engine/log_escape.h"

namespace gate {

namespace {

using Json = nlohmann::json;

// How a value that cannot be used shows in the reason: scalars as written (cut short), arrays
// and objects by their kind only, as writing them out could take long and nest deeply.
std::string describe(const Json& value) {
    if (value.is_structured()) return std::string("an ") + value.type_name();
    return engine::escapeForLog(value.dump(-1, ' ', false, Json::error_handler_t::replace), shownValueBytes);
}

void readVersion(const Json& entry, AppVersion& out) {
    const auto it = entry.find("Version");
    if (it == entry.end()) return;
    // Any JSON number whose value a 32-bit float can hold; 1e39, say, cannot.
    if (it->is_number()) {
        const double v = it->get<double>();
        if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max()) {
            out.Version = static_cast<float>(v);
            return;
        }
    }
    out.versionProblem = "\"Version\" is " + describe(*it) + ", not a number in the range of a 32-bit float";
}

void readUpdate(const Json& entry, AppVersion& out) {
    const auto it = entry.find("Update");
    if (it == entry.end()) return;
    // Only an integer as written ("2", not "2.0" or "2e0") that fits 32 bits.
    constexpr auto low = std::numeric_limits<std::int32_t>::min();
    constexpr auto high = std::numeric_limits<std::int32_t>::max();
    if (it->is_number_unsigned()) {
        if (it->get<std::uint64_t>() <= static_cast<std::uint64_t>(high)) {
            out.Update = static_cast<std::int32_t>(it->get<std::uint64_t>());
            return;
        }
    } else if (it->is_number_integer()) {
        const std::int64_t v = it->get<std::int64_t>();
        if (v >= low && v <= high) {
            out.Update = static_cast<std::int32_t>(v);
            return;
        }
    }
    out.updateProblem = "\"Update\" is " + describe(*it) + ", not a 32-bit integer";
}

AppVersion readEntry(const Json& entry) {
    AppVersion v;
    if (!entry.is_object()) {
        v.versionProblem = "the entry is " + describe(entry) + ", not an object";
        return v;
    }
    readVersion(entry, v);
    readUpdate(entry, v);
    return v;
}

}  // namespace

VersionFileParse parseVersionFile(std::string_view text) {
    VersionFileParse out;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out.error = "the file is empty";
        return out;
    }
    // The JSON reader takes a zero byte for the end of its input and would read no further;
    // valid JSON never holds one (inside a string it must be escaped), so such a text is not
    // JSON, whatever follows the zero.
    if (text.find('\0') != std::string_view::npos) {
        out.error = "the file holds a zero byte";
        return out;
    }
    const Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        out.error = "the file is not JSON";
        return out;
    }
    if (!root.is_object()) {
        out.error = "the file is not a JSON object";
        return out;
    }
    auto list = root.find("appVersions");
    if (list == root.end() || !list->is_array()) {
        out.error = "the file has no \"appVersions\" array";
        return out;
    }
    AppVersions file;
    for (const Json& entry : *list) file.appVersions.push_back(readEntry(entry));
    out.file = std::move(file);
    return out;
}

std::string versionText(float version) {
    if (std::isnan(version)) return "NaN";
    if (std::isinf(version)) return version > 0 ? "Infinity" : "-Infinity";
    // The text is independent of the device's culture, because the version name is: the point
    // is always ".", and to_chars (unlike printf) never reads the C locale. Precision 7 in the
    // general format drops trailing zeros and a bare point, as the general numeric format does.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(version),
                                       std::chars_format::general, 7);
    std::string text(buffer, written.ptr);
    // The general numeric format writes its exponent with a capital E ("1E-05").
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace gate
