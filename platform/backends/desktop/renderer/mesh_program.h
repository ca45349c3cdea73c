// The renderer's program for meshes and models, and the meshes' vertex layout (position, normal,
// texture coordinates; a model's vertices add a colour, model_store.h, which multiplies the base
// colour and is white for a mesh). A lit mesh is shaded per pixel under the scene's light (scene_light.h): its base
// colour (the material's colour times its texture) times the sky-to-ground ambient term plus the
// light's diffuse term, plus a small highlight of the light's colour; alpha is the base
// colour's. An unlit mesh shows its base colour as it is. Each combination of textured, lit and
// alpha rule is a program of its own, built when this is made, which runs only what that
// combination needs: setMesh puts the one the mesh needs in use, with the view's light. Needs a
// current OpenGL 3.3 core context; the light is set once per view, then each mesh once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include <epoxy/gl.h>

#include "platform/backends/desktop/renderer/shader_program.h"
#include "platform/engine/color.h"
#include "platform/engine/model.h"
#include "platform/engine/scene_light.h"
#include "platform/engine/transform.h"

namespace engine {

struct MeshVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// What a mesh's fragments do with its surface: whether the bound texture multiplies its colour
// (else the colour alone is the base colour), whether it is lit, and how its alpha is used:
// ignored (opaque), cut at `cutoff` (mask; the fragments kept are opaque) or kept (blend);
// `fade` multiplies the alpha that is left.
struct MeshLook {
    bool textured = false;
    bool lit = false;
    AlphaMode alpha = AlphaMode::blend;
    float cutoff = 0.0f;
    float fade = 1.0f;
};

class MeshProgram {
public:
    MeshProgram();
    ~MeshProgram();
    MeshProgram(const MeshProgram&) = delete;
    MeshProgram& operator=(const MeshProgram&) = delete;

    // The light and the viewer's position for the meshes of one view.
    void setView(const WorldLight& light, Vec3 eye);
    // One mesh: puts the program for its look in use, with its world matrix, the
    // view-projection and its colour.
    void setMesh(const Mat4& world, const Mat4& viewProjection, Color base, const MeshLook& look);

    // Points the vertex attributes of the bound vertex array at the bound buffer of MeshVertex.
    static void describeVertices();

private:
    static constexpr int alphaRules = 3;
    struct Variant {
        Variant(bool textured, bool lit, int alphaRule);
        ShaderProgram program;
        GLint world = -1, worldViewProjection = -1, normalMatrix = -1, base = -1;
        GLint towardLight = -1, skyUp = -1, light = -1, sky = -1, ground = -1, specular = -1, eye = -1;
        GLint cutoff = -1, fade = -1;
        std::uint64_t viewSerial = 0;  // the view whose light its uniforms hold
    };
    static constexpr std::size_t index(bool textured, bool lit, int alphaRule) {
        return static_cast<std::size_t>(((textured ? 2 : 0) + (lit ? 1 : 0)) * alphaRules + alphaRule);
    }

    std::array<std::unique_ptr<Variant>, 4 * alphaRules> variants_;
    WorldLight light_;
    Vec3 eye_{0.0f};
    std::uint64_t viewSerial_ = 0;
};

}  // namespace engine
