// The tracker's cache folder follows the XDG base directory rules: the cache home when it is an
// absolute path, else the home's .cache, else none.
#include "app/cache_folder.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(CacheFolder, FollowsTheCacheHomeThenTheHome) {
    const struct {
        const char* what;
        const char* xdgCacheHome;
        const char* home;
        const char* folder;
    } cases[] = {
        {"the cache home", "/var/cache/me", "/home/me", "/var/cache/me/ar-companion/tracking"},
        {"no cache home", nullptr, "/home/me", "/home/me/.cache/ar-companion/tracking"},
        {"an empty cache home", "", "/home/me", "/home/me/.cache/ar-companion/tracking"},
        {"a relative cache home, which the rules ignore", "cache", "/home/me", "/home/me/.cache/ar-companion/tracking"},
        {"neither", nullptr, nullptr, ""},
        {"a relative home", nullptr, "me", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(trackingCacheFolder(c.xdgCacheHome, c.home), std::filesystem::path(c.folder));
    }
}

}  // namespace
}  // namespace app
