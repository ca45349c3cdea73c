#include "package/asset_check.h"

#include "package/package_caps.h"
#include "platform/engine/audio_clip_file.h"
#include "platform/engine/png_header.h"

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
    return engine::audioBeyondLimits(bytes, *format, audioCaps);
}

std::string pictureAssetProblem(const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (std::string beyond = engine::pictureBeyondLimits(bytes, 0, 0, pictureCaps); !beyond.empty()) return beyond;
    std::string why;
    const std::optional<engine::PictureSize> size = engine::readPngSize(file, why);
    if (!size) return why;
    return engine::pictureBeyondLimits(bytes, size->width, size->height, pictureCaps);
}

const std::string& AssetVerdicts::sound(const fs::path& file) {
    auto [it, added] = sounds_.try_emplace(file);
    if (added) it->second = soundAssetProblem(file);
    return it->second;
}

const std::string& AssetVerdicts::picture(const fs::path& file) {
    auto [it, added] = pictures_.try_emplace(file);
    if (added) it->second = pictureAssetProblem(file);
    return it->second;
}

}  // namespace package
