// The target pictures of a package, decoded: for every image target of its scenes (in the order
// of package::imageTargets), its picture file in the package's targets/ folder read into RGB
// pixels by the desktop decoders (PNG or JPEG, picture_file.h), within the package's caps.
//
// The package's check judges each picture by its size on disk and its header alone; only
// --check-content decodes them all, so that a picture whose header holds but whose pixels are
// damaged is reported before a publisher ships it. Anything that needs a package's pages as
// pixels (a measure of how well each can be found, say) takes them from here. The pictures are
// decoded one at a time and each is handed over before the next is read, so a book of a hundred
// large pages never holds more than one of them.
#pragma once

#include <functional>
#include <optional>
#include <string>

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

// Decodes each target's picture in turn and calls `visit` with it; the picture is freed when
// `visit` returns, unless `visit` moves it out.
void forEachTargetPicture(const package::ContentPackage& package, const std::function<void(TargetPicture&)>& visit);

// One problem for each picture that does not decode: the picture's file, and the reason.
[[nodiscard]] package::Problems undecodedPictures(const package::ContentPackage& package);

}  // namespace app
