// Where the app keeps what it can always make again: the camera tracker's features of every
// picture it has prepared (feature_cache.h), under `$XDG_CACHE_HOME/ar-companion/tracking/`.
// As the XDG base directory rules say, a cache home that is unset, empty or not an absolute path
// is ignored and `$HOME/.cache` stands for it; with no home either there is no cache, and the
// features are built in every run.
#pragma once

#include <filesystem>

namespace app {

// The tracker's cache folder for these two variables' values (nullptr for unset).
[[nodiscard]] std::filesystem::path trackingCacheFolder(const char* xdgCacheHome, const char* home);
// The same for this process's environment.
[[nodiscard]] std::filesystem::path trackingCacheFolder();

}  // namespace app
