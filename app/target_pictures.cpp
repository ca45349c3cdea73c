#include "app/target_pictures.h"

#include "package/package_caps.h"
#include "platform/backends/desktop/picture_file.h"

namespace app {

std::vector<TargetPicture> decodeTargetPictures(const package::ContentPackage& package) {
    std::vector<TargetPicture> pictures;
    for (package::PackageTarget& target : package::imageTargets(package)) {
        TargetPicture p{target, package::ContentPackage::targetFile(target.imageFile), std::nullopt, {}};
        std::string why;
        if (const std::optional<std::filesystem::path> file = package::fileInside(package.root, p.file, why))
            p.picture = engine::readRgbImage(*file, p.error, package::pictureCaps);
        else
            p.error = why;
        pictures.push_back(std::move(p));
    }
    return pictures;
}

package::Problems undecodedPictures(const std::vector<TargetPicture>& pictures) {
    package::Problems problems;
    for (const TargetPicture& p : pictures)
        if (!p.picture) problems.push_back({p.file, "", p.error});
    return package::withoutRepeats(std::move(problems));
}

}  // namespace app
