#include "platform/backends/desktop/renderer/gl_program.h"

#include <cstddef>
#include <stdexcept>
#include <string>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

constexpr const char* vertexSource = R"(#version 330 core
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

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + info);
    }
    return shader;
}

}  // namespace

GLuint buildProgram(const char* vertex, const char* fragment) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        glDeleteProgram(program);
        throw std::runtime_error("shader program does not link");
    }
    return program;
}

GlProgram::GlProgram() {
    program_ = buildProgram(vertexSource, fragmentSource);
    matrix_ = glGetUniformLocation(program_, "matrix");
    tint_ = glGetUniformLocation(program_, "tint");
    alphaOnly_ = glGetUniformLocation(program_, "alphaOnly");
    use();
    glUniform1i(glGetUniformLocation(program_, "image"), 0);
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

void GlProgram::setMatrix(const Mat4& m) const { glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(m)); }

void GlProgram::describeVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, r)));
}

}  // namespace engine
