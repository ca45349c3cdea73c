// The evaluation mode's own targets: every PNG and JPEG picture of a folder (--targets DIR), each
// a target named after its file ("poster-3.jpg" is "poster-3"), all of one printed width, in the
// order of their names. The content package is not asked: any poster set can be tried.
//
// A file's kind is its name's ending (.png, .jpg, .jpeg, in any case); other files are left
// alone. The folder is refused as a whole, with one line naming the file, when a picture's name
// is not a plain word (letters, digits, '-' and '_', at most 64), since the name stands in the
// track log and names the poster's features, or when two pictures have one name; and when it
// cannot be read or holds no picture.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/tracking/tracking_source.h"

namespace app {

[[nodiscard]] std::optional<std::vector<engine::TargetDescription>> postersIn(const std::filesystem::path& folder,
                                                                              float printedWidth, std::string& error);

}  // namespace app
