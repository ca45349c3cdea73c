// Textures by file: each image file, PNG or JPEG (picture_file.h), is read and uploaded once, the first time a
// sprite, material or target names it, and kept for the life of the renderer. A file that
// cannot be read, or is beyond the store's picture limits, writes one log line the first time it
// is asked for and reads as absent from then on, so its users draw in their plain colour.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "platform/engine/asset_limits.h"
#include "platform/engine/log.h"

namespace engine {

struct RgbaImage;

struct GpuTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    bool opaque = false;  // every texel's alpha is full
};

// Sets linear filtering and edge clamping on the bound texture.
void useLinearClampedSampling();
// Uploads RGBA rows (top to bottom) into a new texture with linear filtering.
[[nodiscard]] GpuTexture uploadTexture(const RgbaImage& image);

class TextureStore {
public:
    TextureStore(const Log& log, PictureLimits limits) : log_(log), limits_(limits) {}
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The texture of `file`; nullptr when it cannot be read. A quiet lookup leaves the log
    // line to the caller.
    [[nodiscard]] const GpuTexture* get(const std::filesystem::path& file, bool quiet = false);
    [[nodiscard]] std::size_t loads() const { return loads_; }

private:
    const Log& log_;
    PictureLimits limits_;
    std::map<std::string, GpuTexture, std::less<>> textures_;
    std::size_t loads_ = 0;
};

}  // namespace engine
