// The version file and the matching of the app's version name against it.
//
// The file is a JSON object whose "appVersions" array lists one AppVersion per published app
// version, in the order that decides ties. Fields are filled by exact key name: other keys are
// ignored, and a missing "Version" or "Update" reads as 0. A value that is present but cannot
// be used is never read as 0: "Version" must be a number that a 32-bit float holds, "Update" an
// integer as written (not 2.0, "2" or 1e20) that fits 32 bits, and an entry must be an object;
// otherwise the entry carries the reason, and the check that meets it cannot go on (see
// version_check.h). A text that is empty, holds a zero byte, is not JSON, not an object or
// without an "appVersions" array is not a version file: parsing yields no value and a reason
// for the caller's log line.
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
    // Why a present "Version" (or the entry as a whole) or "Update" cannot be used; empty when
    // it can. The value itself shows in the reason, escaped and cut to shownValueBytes.
    std::string versionProblem;
    std::string updateProblem;
};

inline constexpr std::size_t shownValueBytes = 64;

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
