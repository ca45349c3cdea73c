#include "content/content_files.h"

#include <cstdio>

#include "content/content.h"
#include "content/content_tables.h"
#include "package/package_check.h"
#include "package/scene_loader.h"

namespace content {

std::filesystem::path samplePackageDirectory() { return std::filesystem::path(ARC_SOURCE_DIR) / "content" / "sample_package"; }

std::shared_ptr<const package::ContentPackage> openContentPackage(const std::filesystem::path& folder,
                                                                  package::Problems& problems) {
    const package::GeneratedAssets generated{ARC_NARRATION_DIR, ARC_TARGETS_DIR};
    auto opened = std::make_shared<package::ContentPackage>(package::readPackage(folder, generated, problems));
    if (!problems.empty()) return nullptr;
    problems = package::checkPackage(*opened, *contentRegistry(), {{firstSceneName, "main"}});
    return problems.empty() ? opened : nullptr;
}

std::shared_ptr<const package::ContentPackage> samplePackage() {
    static const std::shared_ptr<const package::ContentPackage> sample = [] {
        package::Problems problems;
        auto opened = openContentPackage(samplePackageDirectory(), problems);
        for (const package::Problem& p : problems) std::fprintf(stderr, "sample package: %s\n", p.line().c_str());
        return opened;
    }();
    return sample;
}

engine::ObjectTemplate sampleTemplate(engine::Engine& engine, const std::string& name) {
    const auto sample = samplePackage();
    if (!sample || !sample->templates.contains(name)) return {name, {}};
    return package::objectTemplate(engine, sample, contentRegistry(), name, "EN");
}

}  // namespace content
