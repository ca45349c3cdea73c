// Audio clips read from sound files (WAV, and whatever else libsndfile reads).
//
// loadAudioClip reads the whole file at once: the clip's name is the file's stem, its samples
// are kept as floats, interleaved, with their channel count and sample rate, and its length is
// the frames read divided by the sample rate. A file that is missing or cannot be read as sound
// gives exactly one log line, "Audio clip 'FILE NAME' could not be read: REASON", and a clip of
// that name of length 0 without samples; it never throws.
#pragma once

#include <filesystem>

#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace engine {

[[nodiscard]] AudioClipRef loadAudioClip(const std::filesystem::path& file, const Log& log);

}  // namespace engine
