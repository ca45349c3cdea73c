/*
 * Runs one frame of drawing over a shared RenderContext and reports what it cost. draw() sets the
 * frame number, zeroes the per-frame counters and fixes the blend state; then the scene pass
 * gathers before it draws the cameras, and the UI pass comes last. stats() collects the counters
 * from the context and its stores, and readScreen() copies the back buffer.
 */
#include "platform/backends/desktop/renderer/gl_renderer.h"

#include <algorithm>

namespace engine {

namespace {
// Counted in frames: five seconds at 60 frames a second.
constexpr std::uint64_t sweepFrames = 300;
}

GlRenderer::GlRenderer(const Log& log, AssetFolders folders, const FontLibrary& fonts)
    : context_(log, std::move(folders), fonts) {}

void GlRenderer::draw(Engine& engine) {
    context_.frame = engine.frameCount();
    context_.drawCalls = 0;
    context_.triangles = 0;
    context_.models.watchScenes(engine);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1.0 leaves 0.5 + 1.0
    // * 0.5 = 1.0, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    context_.useQuads(true);

    scene_.gather(engine);
    scene_.drawCameras(engine, context_);
    ui_.draw(engine, scene_.splash(), context_);

    if (context_.frame % sweepFrames == 0) {
        context_.texts.sweep(context_.frame);
        context_.meshes.sweep();
        context_.models.sweep();
    }
}

void GlRenderer::releaseUnusedAssets(Engine& engine) { context_.models.releaseUnused(engine); }

DrawStats GlRenderer::stats() const {
    DrawStats s;
    s.drawCalls = context_.drawCalls;
    s.framesDrawn = context_.frame;
    s.glyphsRasterised = context_.atlas.rasterised();
    s.textRebuilds = context_.texts.rebuilds();
    s.meshUploads = context_.meshes.uploads();
    s.textureLoads = context_.textures.loads();
    s.triangles = context_.triangles;
    s.models = context_.models.memory();
    return s;
}

RgbaImage GlRenderer::readScreen(int width, int height) const {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // OpenGL's rows run bottom to top.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Swaps from both ends inwards: of 5 rows, 0 with 4 and 1 with 3, while the middle one stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row));
    // Makes the picture opaque, whatever alpha blending left behind.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine
