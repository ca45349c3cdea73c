// The renderer's shader program for quads and its vertex layout: page pictures, sprites, text,
// the UI and contact shadows. It draws unlit: the vertex colour times the tint times the
// texture, where an alpha texture (the glyph atlas) gives coverage only. Meshes have a program
// of their own (mesh_program.h). Needs a current OpenGL 3.3 core context.
#pragma once

#include <cstdint>

#include <epoxy/gl.h>

#include "platform/backends/desktop/renderer/shader_program.h"
#include "platform/engine/color.h"
#include "platform/engine/transform.h"

namespace engine {

struct GpuVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

[[nodiscard]] inline std::uint8_t colorByte(float v) {
    return static_cast<std::uint8_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f + 0.5f);
}

// The vertex shader of every program that draws GpuVertex quads: it places the vertex by the
// uniform `matrix` and hands its texture coordinates (vUv) and colour (vColor) to the fragment
// shader.
extern const char* const quadVertexShader;

class GlProgram {
public:
    GlProgram();

    void use() const { program_.use(); }
    void setMatrix(const Mat4& m) const;
    void setTint(Color c) const { glUniform4f(tint_, c.r, c.g, c.b, c.a); }
    void setAlphaTexture(bool alphaOnly) const { glUniform1i(alphaOnly_, alphaOnly ? 1 : 0); }

    // Points the vertex attributes of the bound vertex array at the bound buffer of GpuVertex.
    static void describeVertices();

private:
    ShaderProgram program_;
    GLint matrix_ = -1;
    GLint tint_ = -1;
    GLint alphaOnly_ = -1;
};

}  // namespace engine
