// The target pictures of a package, decoded: for every image target of its scenes (in the order
// of package::imageTargets), its picture file in the package's targets/ folder read into RGB
// pixels by the desktop decoders (PNG or JPEG, picture_file.h), within the package's caps.
//
// The package's check judges each picture by its size on disk and its header alone; only
// --check-content decodes them all, so that a picture whose header holds but whose pixels are
// damaged is reported before a publisher ships it. Anything that needs a package's pages as
// pixels (a measure of how well each can be found, say) takes them from here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "package/content_package.h"
#include "package/problem.h"
#include "package/scene_walk.h"
#include "platform/backends/desktop/png_image.h"

namespace app {

struct TargetPicture {
    package::PackageTarget target;
    std::string file;                         // in the package: "targets/target-1.png"
    std::optional<engine::RgbImage> picture;  // nothing when it does not decode
    std::string error;                        // why it does not ("is a damaged JPEG picture (...)")
};

[[nodiscard]] std::vector<TargetPicture> decodeTargetPictures(const package::ContentPackage& package);

// One problem for each picture that did not decode: the picture's file, and the reason.
[[nodiscard]] package::Problems undecodedPictures(const std::vector<TargetPicture>& pictures);

}  // namespace app
