/*
 * Builds the program that draws GpuVertex quads and keeps its uniform locations. The constructor
 * looks them up once; the setters write to whichever program is current, so use() must come first.
 * describeVertices() stands apart: it records in the bound vertex array the layout that matches
 * locations 0 to 2 of quadVertexShader.
 */
#include "platform/backends/desktop/renderer/gl_program.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

const char* const quadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 matrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = matrix * vec4(position, 1.0);
    vUv = uv;
    vColor = color;
})";

namespace {

// With alphaOnly, the texture's red channel is coverage: 0.5 there becomes white at alpha 0.5, so
// vertex colour and tint decide the hue.
constexpr const char* fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D image;
uniform vec4 tint;
uniform int alphaOnly;
out vec4 fragment;
void main() {
    vec4 texel = texture(image, vUv);
    if (alphaOnly == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragment = vColor * tint * texel;
})";

}  // namespace

GlProgram::GlProgram() : program_("quad", quadVertexShader, fragmentSource) {
    matrix_ = program_.uniform("matrix");
    tint_ = program_.uniform("tint");
    alphaOnly_ = program_.uniform("alphaOnly");
    use();
    // Written to the current program, hence use() above; unit 0 is the one GlRenderer::draw()
    // makes active.
    glUniform1i(program_.uniform("image"), 0);
}

void GlProgram::setMatrix(const Mat4& m) const { glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(m)); }

void GlProgram::describeVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1: 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
}

}  // namespace engine
