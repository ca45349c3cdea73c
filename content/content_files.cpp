#include "content/content_files.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "content/content.h"
#include "content/content_tables.h"
#include "content/gate_scene.h"
#include "package/package_check.h"

namespace content {

namespace {

// A gate's version file given as a path (no URL scheme) is a file of the package. The
// package's check knows the field as a text only; the content, which resolves it, checks it.
// Objects below the depth the check allows are not looked at: the check has reported them.
void checkVersionFiles(const package::ContentPackage& pkg, const package::Json& objects, const std::string& file,
                       const std::string& at, std::size_t depth, package::Problems& problems) {
    if (!objects.is_array() || depth > package::maxDepth) return;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const package::Json& o = objects[i];
        const std::string here = at + "/" + std::to_string(i);
        if (!o.is_object()) continue;
        const auto components = o.find("components");
        for (std::size_t k = 0; components != o.end() && components->is_array() && k < components->size(); ++k) {
            const package::Json& c = (*components)[k];
            if (!c.is_object() || c.value("component", "") != "ConnectionManager" || !c.contains("jsonFileURL")) continue;
            const package::Json& url = c["jsonFileURL"];
            if (!url.is_string() || hasUrlScheme(url.get<std::string>())) continue;
            std::string why;
            if (!package::fileInside(pkg.root, url.get<std::string>(), why))
                problems.push_back({file, here + "/components/" + std::to_string(k) + "/jsonFileURL",
                                    "version file '" + url.get<std::string>() + "' " + why});
        }
        if (const auto children = o.find("children"); children != o.end())
            checkVersionFiles(pkg, *children, file, here + "/children", depth + 1, problems);
    }
}

}  // namespace

std::shared_ptr<const package::ContentPackage> openContentPackage(const std::filesystem::path& folder,
                                                                  const ContentFolders& folders,
                                                                  package::Problems& problems) {
    auto opened = std::make_shared<package::ContentPackage>(package::readPackage(folder, folders.generated, problems));
    if (!problems.empty()) return nullptr;
    problems = package::checkPackage(*opened, *contentRegistry(), {{firstSceneName, "main"}});
    for (const auto& [name, doc] : opened->scenes)
        if (doc.is_object() && doc.contains("objects"))
            checkVersionFiles(*opened, doc["objects"], package::ContentPackage::sceneFile(name), "/objects", 1, problems);
    return problems.empty() ? opened : nullptr;
}

std::shared_ptr<const package::ContentPackage> samplePackage(const ContentFolders& folders) {
    // A process runs on one build's folders; the list holds more only for a test that asks.
    static std::vector<std::pair<ContentFolders, std::shared_ptr<const package::ContentPackage>>> opened;
    for (const auto& [at, sample] : opened)
        if (at == folders) return sample;
    package::Problems problems;
    auto sample = openContentPackage(folders.samplePackage, folders, problems);
    for (const package::Problem& p : problems) std::fprintf(stderr, "sample package: %s\n", p.line().c_str());
    opened.emplace_back(folders, sample);
    return sample;
}

}  // namespace content

namespace content {

std::shared_ptr<const package::ContentPackage> openContentPackage(const std::filesystem::path& folder,
                                                                  const ContentFolders& folders, package::CheckMemo& memo,
                                                                  package::Problems& problems,
                                                                  package::Problems& warnings) {
    // The folders are looked at before the package is read: a change during the read is then
    // a change the next start sees.
    std::optional<package::Problems> remembered = memo.recall();
    if (!remembered) {
        auto opened = openContentPackage(folder, folders, problems);
        if (opened) {
            warnings = opened->models->warnings();
            memo.remember(warnings);
        }
        return opened;
    }
    auto opened = std::make_shared<package::ContentPackage>(package::readPackage(folder, folders.generated, problems));
    if (!problems.empty()) return nullptr;
    warnings = std::move(*remembered);
    return opened;
}

std::vector<std::filesystem::path> checkedFolders(const std::filesystem::path& folder, const ContentFolders& folders) {
    return {folder, folders.generated.narrationDir};
}

}  // namespace content
