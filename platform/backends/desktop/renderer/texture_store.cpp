/*
 * Reads image files into GL textures and remembers the outcome under the path. get() answers from
 * the map when it can; otherwise it decodes, uploads and stores the result, and a failure is
 * stored too, as a texture with id 0. Uploading, and destroying the store, need the GL context
 * current.
 */
#include "platform/backends/desktop/renderer/texture_store.h"

#include "platform/backends/desktop/picture_file.h"
#include "platform/engine/log_escape.h"

namespace engine {

void useLinearClampedSampling() {
    // The default minifying filter reads mipmaps, and uploadTexture() makes none; without this
    // line the texture would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The caller owns the new texture, which is left bound to GL_TEXTURE_2D.
GpuTexture uploadTexture(const RgbaImage& image) {
    GpuTexture t;
    t.width = image.width;
    t.height = image.height;
    t.opaque = true;
    // Looks at every fourth byte, the alpha, and stops at the first that is not 255.
    for (std::size_t i = 3; i < image.pixels.size() && t.opaque; i += 4) t.opaque = image.pixels[i] == 255;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    useLinearClampedSampling();
    return t;
}

TextureStore::~TextureStore() {
    for (auto& [path, texture] : textures_)
        if (texture.id) glDeleteTextures(1, &texture.id);
}

const GpuTexture* TextureStore::get(const std::filesystem::path& file, bool quiet) {
    // The path is used as spelled, so two spellings of one file load two textures.
    const std::string& key = file.native();
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.id ? &it->second : nullptr;
    std::string error;
    const RgbaImage image = readImage(file, error, limits_);
    GpuTexture texture;
    if (image.empty() && !quiet) {
        log_.write("Image '" + escapeForLog(file.filename().string()) + "' could not be read (it " + escapeForLog(error) +
                   "); drawn in its plain colour");
    } else if (!image.empty()) {
        texture = uploadTexture(image);
        ++loads_;
    }
    // Failures are stored as well, so a file is read once at most, and one that first failed in a
    // quiet lookup is not logged by later calls. Map nodes do not move, so returned pointers stay
    // valid while other files are added.
    auto& stored = textures_.emplace(key, texture).first->second;
    return stored.id ? &stored : nullptr;
}

}  // namespace engine
