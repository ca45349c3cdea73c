/*
 * Judges sound and picture files by size first and header second, and reports the outcome as text:
 * an empty string means the file passes, anything else is the reason it does not. AssetVerdicts
 * puts a cache keyed by path in front of the two judging functions.
 */
#include "package/asset_check.h"

#include <algorithm>

#include "package/package_caps.h"
#include "platform/engine/audio_clip_file.h"
#include "platform/engine/picture_header.h"

namespace package {

namespace fs = std::filesystem;

std::string soundAssetProblem(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    // Judged by its size first: a file too large is never opened.
    if (std::string beyond = engine::audioBeyondLimits(bytes, {}, audioCaps); !beyond.empty()) return beyond;
    std::string why;
    const std::optional<engine::AudioFormat> format = engine::readAudioFormat(file, why);
    if (!format) return "cannot be read as sound: " + why;
    // The same limits again, now with the format from the header, so limits that depend on it can
    // be applied as well.
    return engine::audioBeyondLimits(bytes, *format, audioCaps);
}

std::string targetPictureProblem(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (bytes > maxTargetPictureBytes)
        return "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(maxTargetPictureBytes) +
               " a target picture may have";
    std::string why;
    const std::optional<engine::PictureSize> size = engine::readPictureSize(file, why);
    if (!size) return why;
    if (std::string beyond = engine::pictureBeyondLimits(bytes, size->width, size->height, pictureCaps); !beyond.empty())
        return beyond;
    // The shorter side decides, so 300x400 and 400x300 get the same verdict.
    if (std::min(size->width, size->height) < minTargetPictureSide)
        return "is " + std::to_string(size->width) + "x" + std::to_string(size->height) + " pixels, less than the " +
               std::to_string(minTargetPictureSide) + " a target picture needs on its short side";
    return {};
}

const std::string& AssetVerdicts::sound(const fs::path& file) {
    // Whether the key was new decides, not whether the text is empty, since empty is itself a
    // verdict. Map entries stay in place, so a returned reference remains valid while further
    // files are judged.
    auto [it, added] = sounds_.try_emplace(file);
    if (added) it->second = soundAssetProblem(file);
    return it->second;
}

const std::string& AssetVerdicts::targetPicture(const fs::path& file) {
    auto [it, added] = pictures_.try_emplace(file);
    if (added) it->second = targetPictureProblem(file);
    return it->second;
}

}  // namespace package
