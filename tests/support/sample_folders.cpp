/*
 * Gives tests the sample content's folders, fixed at compile time by ARC_SOURCE_DIR and
 * ARC_NARRATION_DIR, and what is read through them. The options, the package and the templates all
 * start from the one static set of folders.
 */
#include "support/sample_folders.h"

#include "content/content_tables.h"
#include "package/scene_loader.h"

namespace testing_support {

const content::ContentFolders& sampleFolders() {
    static const content::ContentFolders folders{std::filesystem::path(ARC_SOURCE_DIR) / "content" / "sample_package",
                                                 {ARC_NARRATION_DIR}};
    return folders;
}

content::ContentOptions sampleContentOptions() {
    content::ContentOptions options;
    options.folders = sampleFolders();
    return options;
}

std::shared_ptr<const package::ContentPackage> samplePackage() { return content::samplePackage(sampleFolders()); }

engine::ObjectTemplate sampleTemplate(engine::Engine& engine, const std::string& name) {
    const auto sample = samplePackage();
    // An unknown name is treated like a package that did not open: the template keeps its name and
    // has nothing to build.
    if (!sample || !sample->templates.contains(name)) return {name, {}};
    return package::objectTemplate(engine, sample, content::contentRegistry(), name, "EN");
}

}  // namespace testing_support
