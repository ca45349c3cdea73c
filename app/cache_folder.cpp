/*
 * Works out the tracking cache folder's path from two environment values; it creates nothing on
 * disk.
 */
#include "app/cache_folder.h"

#include <cstdlib>

namespace app {

std::filesystem::path trackingCacheFolder(const char* xdgCacheHome, const char* home) {
    std::filesystem::path base;
    // An empty value makes a path that is not absolute, so this test drops it too.
    if (xdgCacheHome && std::filesystem::path(xdgCacheHome).is_absolute()) base = xdgCacheHome;
    else if (home && std::filesystem::path(home).is_absolute()) base = std::filesystem::path(home) / ".cache";
    else return {};
    return base / "ar-companion" / "tracking";
}

std::filesystem::path trackingCacheFolder() {
    return trackingCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}

}  // namespace app
