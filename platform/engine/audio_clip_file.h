// Audio clips read from sound files (WAV, and whatever else libsndfile reads).
//
// loadAudioClip reads a file in this order, so that a file beyond `limits` is refused from its
// size and header alone, before a single sample is read or any memory is taken for them:
//   1. the file's size on disk against the limit in bytes;
//   2. its header (channels, sample rate, frames) against the limits in channels, sample rate
//      and seconds (asset_limits.h);
//   3. its samples, whole: kept as floats, interleaved, with their channel count and sample
//      rate; the clip's length is the frames read divided by the sample rate.
// The clip's name is the file's stem. A file that is missing, cannot be read as sound or is
// beyond the limits gives exactly one log line, "Audio clip 'FILE NAME' could not be read:
// REASON", and a clip of that name of length 0 without samples; it never throws.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/asset_limits.h"
#include "platform/engine/audio.h"
#include "platform/engine/log.h"

namespace engine {

[[nodiscard]] AudioClipRef loadAudioClip(const std::filesystem::path& file, const Log& log, const AudioLimits& limits);

// What the file's header says, read without its samples; std::nullopt, with the reason in
// `why`, when the file cannot be read as sound.
[[nodiscard]] std::optional<AudioFormat> readAudioFormat(const std::filesystem::path& file, std::string& why);

}  // namespace engine
