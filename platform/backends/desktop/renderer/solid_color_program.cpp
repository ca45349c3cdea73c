/*
 * Draws with the vertex colour alone, pairing the shared quad vertex shader with a one-line
 * fragment shader. The matrix location is looked up once, after linking. setMatrix() writes to
 * whichever program is in use, so use() must come first.
 */
#include "platform/backends/desktop/renderer/solid_color_program.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/desktop/renderer/gl_program.h"

namespace engine {

namespace {

constexpr const char* fragmentSource = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragment;
void main() {
    fragment = vColor;
})";

}  // namespace

SolidColorProgram::SolidColorProgram() : program_("solid colour", quadVertexShader, fragmentSource) {
    matrix_ = program_.uniform("matrix");
}

void SolidColorProgram::setMatrix(const Mat4& m) const {
    // glm stores matrices column by column, as GL reads them, so no transpose is asked for.
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine
