/*
 * Gives the passes one place to batch quads, switch programs and find textures by name. Queued
 * quads reach the screen through flush(), which brings the atlas texture up to date when it is the
 * one needed. Whoever changes texture or program must flush first, because queued quads take the
 * state in force when they are drawn.
 */
#include "platform/backends/desktop/renderer/render_context.h"

#include <cmath>
#include <string>

#include "platform/backends/desktop/png_image.h"
#include "platform/engine/default_faces.h"
#include "platform/engine/font.h"

namespace engine {

// Members are built in the order the header declares them: modelGpu before models, which refers to
// it, and both users of folders.pictures before folders is moved from.
RenderContext::RenderContext(const Log& log, AssetFolders folders, const FontLibrary& fonts)
    : log(log),
      atlas(log),
      textures(log, folders.pictures),
      modelGpu(log, folders.pictures),
      models(modelGpu),
      folders(std::move(folders)),
      fonts(fonts) {
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // The atlas has one byte per texel and no row padding, while OpenGL assumes rows aligned to 4
    // bytes by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::side, GlyphAtlas::side, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels().data());
    useLinearClampedSampling();
    int first = 0, end = 0;
    // The whole atlas has just been sent, so its pending rows are dropped rather than sent again.
    atlas.takeDirtyRows(first, end);
    white = uploadTexture(RgbaImage{1, 1, {255, 255, 255, 255}});
}

RenderContext::~RenderContext() {
    glDeleteTextures(1, &atlasTexture);
    glDeleteTextures(1, &white.id);
}

void RenderContext::uploadAtlas() {
    int first = 0, end = 0;
    atlas.takeDirtyRows(first, end);
    if (first >= end) return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The end row is exclusive: for first = 10 and end = 14, four rows are sent, starting 10 *
    // side bytes in.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, GlyphAtlas::side, end - first, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<std::size_t>(first) * GlyphAtlas::side);
}

void RenderContext::flush(const GpuTexture* texture) {
    if (stream.empty()) return;
    // Glyphs may have been added since the last upload, and the queued text needs them in the
    // texture before it is drawn.
    if (!texture) uploadAtlas();
    glBindTexture(GL_TEXTURE_2D, texture ? texture->id : atlasTexture);
    program.setAlphaTexture(texture == nullptr);
    if (stream.flush()) ++drawCalls;
}

void RenderContext::plainQuad(const Vec3 (&corners)[4], Color color) {
    const Vec2 s = solidUv();
    const Vec2 uv[4] = {s, s, s, s};
    const Vec2 across = Vec2(corners[1]) - Vec2(corners[0]), up = Vec2(corners[3]) - Vec2(corners[0]);
    // The cross product of two edges is the parallelogram's area, its sign depending on the
    // winding. A 60 by 60 quad (3600) is queued; a 100 by 50 one (5000) is drawn at once.
    if (std::abs(across.x * up.y - across.y * up.x) < largePlainPixels) {
        stream.quad(corners, uv, color);
        return;
    }
    // The queue is drawn with the atlas, so quads meant for another texture must already have been
    // flushed.
    flush(nullptr);  // what was queued lies below this quad
    solid.use();
    stream.quad(corners, uv, color);
    if (stream.flush()) ++drawCalls;
    program.use();
}

void RenderContext::useQuads(bool force) {
    if (!meshesInUse_ && !force) return;
    program.use();
    meshesInUse_ = false;
}

void RenderContext::useMeshes() {
    // The mesh program puts the variant each mesh needs in use itself.
    meshesInUse_ = true;
}

const GpuTexture* RenderContext::resolve(Resolved& names, std::string_view name, const std::filesystem::path& folder,
                                         bool quiet) {
    if (name.empty()) return nullptr;
    if (auto it = names.find(name); it != names.end()) return it->second;
    std::filesystem::path file(name);
    if (!file.has_extension()) file += ".png";
    const GpuTexture* texture = textures.get(file.is_absolute() ? file : folder / file, quiet);
    // A failed lookup is stored as nullptr too, so later calls with that name return here without
    // asking the texture store again.
    names.emplace(std::string(name), texture);
    return texture;
}

const Font* RenderContext::face(std::string_view name) const {
    return fonts.findFont(name.empty() ? textFace : name);
}

const GpuTexture* RenderContext::sprite(std::string_view name) { return resolve(sprites_, name, folders.sprites, false); }

const GpuTexture* RenderContext::targetImage(std::string_view file) {
    return resolve(targetImages_, file, folders.targets, true);
}

}  // namespace engine
