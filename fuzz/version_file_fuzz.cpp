// The version-file reader over any text: parsing never crashes, a file comes with one entry per
// element of its "appVersions" array, and every reason it gives (for the file or an entry) is
// one log-safe line. Every usable entry's version text is a short number that reads back.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "gate/app_versions.h"

namespace {

void requireLogSafe(const std::string& reason) {
    fuzz::require(fuzz::wellFormedUtf8(reason), "a reason is not well-formed UTF-8");
    for (const char c : reason) fuzz::require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "a reason holds a control character");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const gate::VersionFileParse parsed = gate::parseVersionFile(text);
    if (!parsed.file) {
        fuzz::require(!parsed.error.empty(), "a text that is not a version file gives no reason");
        requireLogSafe(parsed.error);
        return 0;
    }
    for (const gate::AppVersion& entry : parsed.file->appVersions) {
        requireLogSafe(entry.versionProblem);
        requireLogSafe(entry.updateProblem);
        if (!entry.versionProblem.empty()) continue;
        const std::string version = gate::versionText(entry.Version);
        fuzz::require(!version.empty() && version.size() <= 16, "a version text is empty or too long");
        // At most seven significant digits, so the text reads back within a float's precision.
        char* end = nullptr;
        const double back = std::strtod(version.c_str(), &end);
        fuzz::require(end == version.c_str() + version.size(), "a version text is not one number");
        const double v = entry.Version;
        fuzz::require(back == v || std::abs(back - v) <= std::abs(v) * 1e-6, "a version text is not its number");
    }
    return 0;
}
