// The desktop renderer: draws the engine's visual components with OpenGL in the frame's
// drawing phase, and only reads them.
//
// draw(), once per frame: gather the scene (scene_pass.h), draw every camera's view, then the
// splash and the UI layers (ui_pass.h). Glyphs, meshes, textures and text blocks are built the
// first time they are drawn and again only when their source changes; every few seconds the
// stores let go of what nobody uses. Models' copies also go when the content releases unused
// assets and when a new scene has replaced the loaded ones (model_store.h). Needs a current OpenGL 3.3 core context for its whole
// life; the window owns it (window/desktop_window.h).
#pragma once

#include <cstdint>

#include "platform/backends/desktop/png_image.h"
#include "platform/backends/desktop/renderer/render_context.h"
#include "platform/backends/desktop/renderer/scene_pass.h"
#include "platform/backends/desktop/renderer/ui_pass.h"
#include "platform/engine/engine.h"

namespace engine {

// What drawing has cost: the last frame's draw calls, and counts of the work done since the
// renderer was made, which stay still in a steady frame.
struct DrawStats {
    int drawCalls = 0;
    long triangles = 0;  // of meshes and models, in the last frame
    std::uint64_t framesDrawn = 0;
    std::uint64_t glyphsRasterised = 0;
    std::uint64_t textRebuilds = 0;
    std::size_t meshUploads = 0;
    std::size_t textureLoads = 0;
    // The models held on the GPU now, and their uploads so far.
    ModelMemory models;
};

class GlRenderer final : public EngineModule {
public:
    // Labels take their faces from `fonts`, which must outlive the renderer.
    GlRenderer(const Log& log, AssetFolders folders, const FontLibrary& fonts);

    void draw(Engine& engine) override;
    // Frees the GPU copies of models that no loaded scene uses (model_store.h).
    void releaseUnusedAssets(Engine& engine) override;
    [[nodiscard]] DrawStats stats() const;
    // What the screen shows now (the frame drawn last), rows top to bottom.
    [[nodiscard]] RgbaImage readScreen(int width, int height) const;

private:
    RenderContext context_;
    ScenePass scene_;
    UiPass ui_;
};

}  // namespace engine
