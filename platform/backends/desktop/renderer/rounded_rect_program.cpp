#include "platform/backends/desktop/renderer/rounded_rect_program.h"

#include <algorithm>
#include <cmath>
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
out vec2 vLocal;
out vec4 vColor;
void main() {
    gl_Position = matrix * vec4(position, 1.0);
    vLocal = uv;
    vColor = color;
})";

// The signed distance to a rectangle of half size b with corners of radius r: negative inside.
constexpr const char* fragmentSource = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
uniform vec2 halfSize;
uniform float radius;
uniform float outlineWidth;
uniform vec4 outlineColor;
uniform float shadowSoftness;
uniform vec2 shadowOffset;
uniform vec4 shadowColor;
out vec4 fragment;
float roundedBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + vec2(r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    float d = roundedBox(vLocal, halfSize, radius);
    float pixel = max(fwidth(d), 1e-4);
    float cover = clamp(0.5 - d / pixel, 0.0, 1.0);
    vec4 body = vColor;
    if (outlineWidth > 0.0) {
        float inner = clamp(0.5 - (d + outlineWidth) / pixel, 0.0, 1.0);
        body = mix(outlineColor, vColor, inner);
    }
    float bodyAlpha = body.a * cover;
    float shadow = 0.0;
    if (shadowColor.a > 0.0) {
        float ds = roundedBox(vLocal - shadowOffset, halfSize, radius);
        float soft = max(shadowSoftness, pixel);
        shadow = shadowColor.a * (1.0 - smoothstep(-soft, soft, ds));
    }
    float alpha = bodyAlpha + shadow * (1.0 - bodyAlpha);
    vec3 rgb = alpha > 0.0 ? (body.rgb * bodyAlpha + shadowColor.rgb * shadow * (1.0 - bodyAlpha)) / alpha : vec3(0.0);
    fragment = vec4(rgb, alpha);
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
        throw std::runtime_error(std::string("rounded rectangle shader does not compile: ") + info);
    }
    return shader;
}

}  // namespace

float RoundedShape::reach() const {
    if (shadowColor.a <= 0.0f) return 1.0f;
    return shadowSoftness + std::max(std::abs(shadowOffset.x), std::abs(shadowOffset.y)) + 1.0f;
}

RoundedRectProgram::RoundedRectProgram() {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) throw std::runtime_error("rounded rectangle program does not link");
    matrix_ = glGetUniformLocation(program_, "matrix");
    halfSize_ = glGetUniformLocation(program_, "halfSize");
    radius_ = glGetUniformLocation(program_, "radius");
    outlineWidth_ = glGetUniformLocation(program_, "outlineWidth");
    outlineColor_ = glGetUniformLocation(program_, "outlineColor");
    shadowSoftness_ = glGetUniformLocation(program_, "shadowSoftness");
    shadowOffset_ = glGetUniformLocation(program_, "shadowOffset");
    shadowColor_ = glGetUniformLocation(program_, "shadowColor");
}

RoundedRectProgram::~RoundedRectProgram() { glDeleteProgram(program_); }

void RoundedRectProgram::setMatrix(const Mat4& m) const {
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(m));
}

void RoundedRectProgram::setShape(const RoundedShape& s) const {
    const float radius = std::clamp(s.radius, 0.0f, std::min(s.halfSize.x, s.halfSize.y));
    glUniform2f(halfSize_, s.halfSize.x, s.halfSize.y);
    glUniform1f(radius_, radius);
    glUniform1f(outlineWidth_, std::max(s.outlineWidth, 0.0f));
    glUniform4f(outlineColor_, s.outlineColor.r, s.outlineColor.g, s.outlineColor.b, s.outlineColor.a);
    glUniform1f(shadowSoftness_, std::max(s.shadowSoftness, 0.0f));
    glUniform2f(shadowOffset_, s.shadowOffset.x, s.shadowOffset.y);
    glUniform4f(shadowColor_, s.shadowColor.r, s.shadowColor.g, s.shadowColor.b, s.shadowColor.a);
}

}  // namespace engine
