#include "gate/app_versions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace gate {

namespace {

float readVersion(const nlohmann::json& entry) {
    auto it = entry.find("Version");
    if (it == entry.end() || !it->is_number()) return 0.0f;
    return it->get<float>();
}

std::int32_t readUpdate(const nlohmann::json& entry) {
    auto it = entry.find("Update");
    if (it == entry.end() || !it->is_number_integer()) return 0;
    const std::int64_t v = it->is_number_unsigned()
                               ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                     it->get<std::uint64_t>(), std::numeric_limits<std::int32_t>::max()))
                               : it->get<std::int64_t>();
    if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) return 0;
    return static_cast<std::int32_t>(v);
}

}  // namespace

VersionFileParse parseVersionFile(std::string_view text) {
    VersionFileParse out;
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        out.error = "the file is empty";
        return out;
    }
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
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
    for (const nlohmann::json& entry : *list) {
        AppVersion v;
        if (entry.is_object()) {
            v.Version = readVersion(entry);
            v.Update = readUpdate(entry);
        }
        file.appVersions.push_back(v);
    }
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
