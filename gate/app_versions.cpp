#include "gate/app_versions.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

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

std::string versionText(float version, std::string_view decimalSeparator) {
    if (std::isnan(version)) return "NaN";
    if (std::isinf(version)) return version > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(version));
    std::string text = buffer;
    // %G already drops trailing zeros and a bare point; only the separator is the culture's.
    if (auto dot = text.find('.'); dot != std::string::npos) text.replace(dot, 1, decimalSeparator);
    return text;
}

std::string cultureDecimalSeparator(const std::string& culture) {
    UErrorCode status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(icu::Locale(culture.c_str()), status);
    if (U_FAILURE(status)) return ".";
    std::string out;
    symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(out);
    return out.empty() ? "." : out;
}

}  // namespace gate
