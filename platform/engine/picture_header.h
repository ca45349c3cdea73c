// The size of a picture of either kind a package may hold, PNG or JPEG, from its header alone
// (png_header.h, jpeg_header.h). The kind is told by the file's first bytes, never by its name,
// so a JPEG file named .png is read as the JPEG it is; a file of neither kind says so.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/png_header.h"

namespace engine {

enum class PictureKind { none, png, jpeg };

// The kind the file's first bytes say; none when it cannot be read or is of neither kind.
[[nodiscard]] PictureKind pictureKindOf(const std::filesystem::path& file);

// The size the file's header states; std::nullopt, with the reason in `why` ("is not a PNG or
// JPEG picture", or its kind's reason), when it states none.
[[nodiscard]] std::optional<PictureSize> readPictureSize(const std::filesystem::path& file, std::string& why);

}  // namespace engine
