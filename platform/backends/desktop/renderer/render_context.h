// What every pass of the renderer shares: the programs (quads, rounded rectangles and meshes),
// the quad stream, the glyph atlas and its texture, the texture, mesh, model and text stores, where
// sprite and target images live, the font library labels find their faces in, and this frame's
// draw calls and triangles. Built with a current OpenGL context; destroyed before it. The quad program is
// the one in use between the passes' steps: a step that switches to another program switches
// back before it draws quads (for the mesh program, useQuads).
//
// The atlas keeps one solid texel (full coverage) at its corner, so untextured UI rectangles
// and text share one texture and one draw call. A plain quad that covers many pixels is the
// exception (plainQuad): it is drawn at once, in its own draw call, through the solid colour
// program, which reads no texture; what was queued before it is drawn first, so the order of
// drawing holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/backends/desktop/renderer/gl_program.h"
#include "platform/backends/desktop/renderer/glyph_atlas.h"
#include "platform/backends/desktop/renderer/mesh_program.h"
#include "platform/backends/desktop/renderer/mesh_store.h"
#include "platform/backends/desktop/renderer/model_store.h"
#include "platform/backends/desktop/renderer/quad_stream.h"
#include "platform/backends/desktop/renderer/rounded_rect_program.h"
#include "platform/backends/desktop/renderer/solid_color_program.h"
#include "platform/backends/desktop/renderer/text_cache.h"
#include "platform/backends/desktop/renderer/texture_store.h"

namespace engine {

class Font;
class FontLibrary;

struct AssetFolders {
    // Sprites and material textures: "<sprites>/<name>.png" for a plain asset name.
    std::filesystem::path sprites;
    // Printed target images: a target's image file, relative to this folder.
    std::filesystem::path targets;
    // The largest picture read from either; a larger one is drawn as an unreadable one is.
    PictureLimits pictures;
};

struct RenderContext {
    RenderContext(const Log& log, AssetFolders folders, const FontLibrary& fonts);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // Sends the atlas rows that changed to its texture.
    void uploadAtlas();
    // Draws the stream with `texture`, or with the atlas (coverage only) for nullptr.
    void flush(const GpuTexture* texture);
    // The texture of a sprite or material asset name; nullptr for none or unreadable.
    [[nodiscard]] const GpuTexture* sprite(std::string_view name);
    // The texture of a target's image file (no log line when it cannot be read).
    [[nodiscard]] const GpuTexture* targetImage(std::string_view file);
    [[nodiscard]] static Vec2 solidUv() { return Vec2(0.5f / GlyphAtlas::side); }
    // The quad a-b-c-d (counter-clockwise screen corners, a parallelogram) in one colour, over
    // what was queued: queued with the atlas's solid texel when small, drawn at once through
    // `solid` when it covers largePlainPixels or more. The quad program is in use after it.
    void plainQuad(const Vec3 (&corners)[4], Color color);
    // Beyond this many pixels a quad's texture reads cost more than a draw call of its own.
    static constexpr float largePlainPixels = 4096.0f;
    // Puts the quad program (`program`) in use, unless it already is, or hands the meshes to the
    // mesh program, which puts the variant of each mesh in use as it sets it; the first call of
    // a frame, with `force`, sets the quad program whatever was in use before.
    void useQuads(bool force = false);
    void useMeshes();
    // The face a label names, the default text face (default_faces.h) for an empty name;
    // nullptr when no such face is registered, and the label is not drawn.
    [[nodiscard]] const Font* face(std::string_view name) const;

    const Log& log;
    GlProgram program;
    // Rounded rectangles of the UI pass, one draw call each (rounded_rect_program.h).
    RoundedRectProgram rounded;
    // Large plain quads of the UI pass (plainQuad); the UI pass sets its matrix.
    SolidColorProgram solid;
    MeshProgram meshProgram;
    QuadStream stream;
    GlyphAtlas atlas;
    GLuint atlasTexture = 0;
    // A single white texel, for meshes without a texture.
    GpuTexture white;
    TextureStore textures;
    MeshStore meshes;
    GlModelGpu modelGpu;
    ModelStore models;
    TextCache texts;
    AssetFolders folders;
    const FontLibrary& fonts;
    std::uint64_t frame = 0;
    int drawCalls = 0;
    // Triangles of meshes and models drawn this frame.
    long triangles = 0;

private:
    bool meshesInUse_ = false;
    using Resolved = std::map<std::string, const GpuTexture*, std::less<>>;
    [[nodiscard]] const GpuTexture* resolve(Resolved& names, std::string_view name, const std::filesystem::path& folder,
                                            bool quiet);
    // Names already resolved, looked up without building a path.
    Resolved sprites_;
    Resolved targetImages_;
};

}  // namespace engine
