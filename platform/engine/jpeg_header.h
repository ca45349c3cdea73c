// The size of a JPEG picture from its header alone: the markers are walked from the start of
// the file, each segment skipped by its stated length, up to the first start-of-frame segment,
// which holds the size. Nothing is decoded, so that a picture's caps can be checked before it is
// read; a decoder that reads the picture checks the rest.
//
// Every read is bounded: a segment whose length leads past the end of the file, a file that
// ends before its frame, and a frame of zero width or height are "not a JPEG picture".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/png_header.h"

namespace engine {

// The size the file's frame header states; std::nullopt, with the reason in `why` ("is not a
// JPEG picture"), when the file cannot be read or holds no frame header.
[[nodiscard]] std::optional<PictureSize> readJpegSize(const std::filesystem::path& file, std::string& why);

}  // namespace engine
