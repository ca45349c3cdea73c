/*
 * Computes a rounded rectangle's coverage, outline and shadow per fragment from signed distances,
 * and feeds that shader its uniforms. A caller binds the program with use(), sets the matrix and
 * shape, then draws the quad, because glUniform calls write to whichever program is current.
 * RoundedShape's own methods answer geometry questions on the CPU and have to agree with the
 * shader's arithmetic.
 */
#include "platform/backends/desktop/renderer/rounded_rect_program.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/desktop/renderer/gl_program.h"

namespace engine {

namespace {

// The signed distance to a rectangle of half size b with corners of radius r: negative inside.
constexpr const char* fragmentSource = R"(#version 330 core
in vec2 vUv;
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
    float d = roundedBox(vUv, halfSize, radius);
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
        float ds = roundedBox(vUv - shadowOffset, halfSize, radius);
        float soft = max(shadowSoftness, pixel);
        shadow = shadowColor.a * (1.0 - smoothstep(-soft, soft, ds));
    }
    float alpha = bodyAlpha + shadow * (1.0 - bodyAlpha);
    vec3 rgb = alpha > 0.0 ? (body.rgb * bodyAlpha + shadowColor.rgb * shadow * (1.0 - bodyAlpha)) / alpha : vec3(0.0);
    fragment = vec4(rgb, alpha);
})";

}  // namespace

// The shadow's smoothstep reaches zero at shadowSoftness beyond the moved shape, so offset plus
// softness bounds it. The larger offset component serves all four sides: softness 4 with offset
// (1, -3) gives 4 + 3 + 1 = 8.
float RoundedShape::reach() const {
    if (shadowColor.a <= 0.0f) return 1.0f;
    return shadowSoftness + std::max(std::abs(shadowOffset.x), std::abs(shadowOffset.y)) + 1.0f;
}

// Radius and outline are both measured inward from the same edge, so the larger one counts, not
// their sum: radius 6, outline 2 and 0.5 units per pixel give 6 + 1 = 7. The radius clamp must
// match setShape's.
float RoundedShape::plainInset(float unitsPerPixel) const {
    const float corner = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    return std::max(corner, std::max(outlineWidth, 0.0f)) + 2.0f * unitsPerPixel;
}

// The shader weights the shadow by 1 - bodyAlpha, which is zero for an opaque body.
bool RoundedShape::plainInside(Color body) const { return shadowColor.a <= 0.0f || body.a >= 1.0f; }

RoundedRectProgram::RoundedRectProgram() : program_("rounded rectangle", quadVertexShader, fragmentSource) {
    matrix_ = program_.uniform("matrix");
    halfSize_ = program_.uniform("halfSize");
    radius_ = program_.uniform("radius");
    outlineWidth_ = program_.uniform("outlineWidth");
    outlineColor_ = program_.uniform("outlineColor");
    shadowSoftness_ = program_.uniform("shadowSoftness");
    shadowOffset_ = program_.uniform("shadowOffset");
    shadowColor_ = program_.uniform("shadowColor");
}

void RoundedRectProgram::setMatrix(const Mat4& m) const {
    glUniformMatrix4fv(matrix_, 1, GL_FALSE, glm::value_ptr(m));
}

// Half sizes must not be negative, since std::clamp needs ordered bounds. A radius is cut to the
// shorter half side: 15 on a 20 by 10 half size becomes 10.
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
