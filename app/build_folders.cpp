/*
 * Turns the ARC_ macros into the runner's folder paths, without checking that any of them exists.
 */
#include "app/build_folders.h"

namespace app {

BuildFolders buildFolders() {
    BuildFolders folders;
    folders.content.samplePackage = std::filesystem::path(ARC_SOURCE_DIR) / "content" / "sample_package";
    folders.content.generated = {ARC_NARRATION_DIR};
    folders.sprites = ARC_SPRITES_DIR;
    return folders;
}

}  // namespace app
