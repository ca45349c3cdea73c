// The renderer's program for meshes and models, and the meshes' vertex layout (position, normal,
// texture coordinates; a model's vertices add a colour, model_store.h, which multiplies the base
// colour and is white for a mesh). A lit mesh is shaded per pixel under the scene's light (scene_light.h): its base
// colour (the material's colour times its texture) times the sky-to-ground ambient term plus the
// light's diffuse term, plus a small highlight of the light's colour; alpha is the base
// colour's. An unlit mesh shows its base colour as it is. Needs a current OpenGL 3.3 core
// context; the light is set once per view, the rest once per mesh.
#pragma once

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

class MeshProgram {
public:
    MeshProgram();

    void use() const { program_.use(); }
    // The light and the viewer's position for the meshes of one view (the program in use).
    void setView(const WorldLight& light, Vec3 eye) const;
    // One mesh: its world matrix, the view-projection, its colour, whether the bound texture
    // multiplies it (else the colour alone is the base colour) and whether it is lit.
    // The alpha is the base colour's, as blended (AlphaMode::blend, fade 1), until setAlpha.
    void setMesh(const Mat4& world, const Mat4& viewProjection, Color base, bool textured, bool lit) const;
    // How the mesh set last uses its surface's alpha: ignored (opaque), cut at `cutoff` (mask;
    // the fragments kept are opaque) or kept (blend); `fade` multiplies the alpha that is left.
    void setAlpha(AlphaMode mode, float cutoff, float fade) const;

    // Points the vertex attributes of the bound vertex array at the bound buffer of MeshVertex.
    static void describeVertices();

private:
    ShaderProgram program_;
    GLint world_ = -1, worldViewProjection_ = -1, normalMatrix_ = -1, base_ = -1, textured_ = -1, lit_ = -1;
    GLint towardLight_ = -1, skyUp_ = -1, light_ = -1, sky_ = -1, ground_ = -1, specular_ = -1, eye_ = -1;
    GLint alphaRule_ = -1, cutoff_ = -1, fade_ = -1;
};

}  // namespace engine
