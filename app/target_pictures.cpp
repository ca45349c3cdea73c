/*
 * Walks the image targets of a package, tries to decode each one's picture and passes the result,
 * good or bad, to a callback. The problem list is built on that same walk.
 */
#include "app/target_pictures.h"

#include "package/package_caps.h"
#include "platform/backends/desktop/picture_file.h"

namespace app {

void forEachTargetPicture(const package::ContentPackage& package, const std::function<void(TargetPicture&)>& visit) {
    for (package::PackageTarget& target : package::imageTargets(package)) {
        TargetPicture p{target, package::ContentPackage::targetFile(target.imageFile), std::nullopt, {}};
        std::string why;
        // When no path comes back, the reason goes into p.error and the visitor still runs, with
        // an empty picture.
        if (const std::optional<std::filesystem::path> file = package::fileInside(package.root, p.file, why))
            p.picture = engine::readRgbImage(*file, p.error, package::pictureCaps);
        else
            p.error = why;
        visit(p);
    }
}

package::Problems undecodedPictures(const package::ContentPackage& package) {
    package::Problems problems;
    forEachTargetPicture(package, [&](const TargetPicture& p) {
        if (!p.picture) problems.push_back({p.file, "", p.error});
    });
    return package::withoutRepeats(std::move(problems));
}

}  // namespace app
