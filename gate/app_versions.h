// The version file and the matching of the app's version name against it.
//
// The file is a JSON object whose "appVersions" array lists one AppVersion per published app
// version, in the order that decides ties. Fields are filled by exact key name: other keys are
// ignored, and a missing (or non-numeric) "Version" or "Update" reads as 0. A text that is empty,
// not JSON, not an object or without an "appVersions" array is not a version file: parsing
// yields no value and a reason for the caller's log line.
//
// Matching compares texts, not numbers: an entry's Version is written as a 32-bit float in the
// general format (at most seven significant digits, no trailing zeros, no bare point), and the
// first entry whose text equals the version name exactly is the app's entry. The text always
// uses "." as its decimal point: it is independent of the device's culture, because the version
// name is, so a device set to German or French still finds its entry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gate {

struct AppVersion {
    float Version = 0.0f;
    std::int32_t Update = 0;
};

struct AppVersions {
    std::vector<AppVersion> appVersions;
};

struct VersionFileParse {
    std::optional<AppVersions> file;
    std::string error;  // why the text is not a version file, when file is empty
};

[[nodiscard]] VersionFileParse parseVersionFile(std::string_view text);

// 1.0f gives "1", 1.10f gives "1.1", 2.05f gives "2.05", on every device whatever its culture.
[[nodiscard]] std::string versionText(float version);

}  // namespace gate
