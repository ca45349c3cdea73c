// The folders the build holds and makes for the runner: the sample package, the narration
// spoken for packages, the sprites. (The camera tracker's cache is the user's: cache_folder.h.)
// The runner is the one part of the app that knows them, from its build; it hands each to the
// content, the window and the tracker in their options, and nothing below reads a path of its
// own.
#pragma once

#include <filesystem>

#include "content/content_files.h"

namespace app {

struct BuildFolders {
    content::ContentFolders content;
    // The sprites and material textures the renderer draws.
    std::filesystem::path sprites;
};

[[nodiscard]] BuildFolders buildFolders();

}  // namespace app
