#include "platform/backends/desktop/renderer/mesh_program.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>


namespace engine {

namespace {

constexpr const char* vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 colour;
uniform mat4 world;
uniform mat4 worldViewProjection;
uniform mat3 normalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    gl_Position = worldViewProjection * vec4(position, 1.0);
    vWorld = vec3(world * vec4(position, 1.0));
    vNormal = normalMatrix * normal;
    vUv = uv;
    vColour = colour;
})";

// Blinn-Phong with a narrow, faint highlight; the ambient term blends ground into sky with the
// normal's lean towards the sky. The surface's alpha is ignored (rule 0), cut at `cutoff` and
// then ignored (rule 1), or kept (rule 2); `fade` multiplies whatever alpha the rule leaves.
constexpr const char* fragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D image;
uniform vec4 base;
uniform int textured;
uniform int lit;
uniform vec3 towardLight;
uniform vec3 skyUp;
uniform vec3 lightColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform float specular;
uniform vec3 eye;
uniform int alphaRule;
uniform float cutoff;
uniform float fade;
out vec4 fragment;
void main() {
    vec4 colour = (textured == 1 ? base * texture(image, vUv) : base) * vColour;
    if (alphaRule == 1 && colour.a < cutoff) discard;
    if (alphaRule != 2) colour.a = 1.0;
    colour.a *= fade;
    if (lit == 0) {
        fragment = colour;
        return;
    }
    vec3 n = normalize(vNormal);
    float facing = dot(n, towardLight);
    vec3 ambient = mix(groundColor, skyColor, 0.5 + 0.5 * dot(n, skyUp));
    vec3 diffuse = lightColor * max(facing, 0.0);
    vec3 halfway = normalize(towardLight + normalize(eye - vWorld));
    float shine = facing > 0.0 ? specular * pow(max(dot(n, halfway), 0.0), 64.0) : 0.0;
    fragment = vec4(colour.rgb * (ambient + diffuse) + lightColor * shine, colour.a);
})";

}  // namespace

MeshProgram::MeshProgram() : program_("mesh", vertexSource, fragmentSource) {
    const auto at = [this](const char* name) { return program_.uniform(name); };
    world_ = at("world");
    worldViewProjection_ = at("worldViewProjection");
    normalMatrix_ = at("normalMatrix");
    base_ = at("base");
    lit_ = at("lit");
    textured_ = at("textured");
    towardLight_ = at("towardLight");
    skyUp_ = at("skyUp");
    light_ = at("lightColor");
    sky_ = at("skyColor");
    ground_ = at("groundColor");
    specular_ = at("specular");
    eye_ = at("eye");
    alphaRule_ = at("alphaRule");
    cutoff_ = at("cutoff");
    fade_ = at("fade");
    use();
    glUniform1i(at("image"), 0);
}

void MeshProgram::setView(const WorldLight& light, Vec3 eye) const {
    glUniform3fv(towardLight_, 1, glm::value_ptr(light.towardLight));
    glUniform3fv(skyUp_, 1, glm::value_ptr(light.skyUp));
    glUniform3fv(light_, 1, glm::value_ptr(light.light));
    glUniform3fv(sky_, 1, glm::value_ptr(light.sky));
    glUniform3fv(ground_, 1, glm::value_ptr(light.ground));
    glUniform1f(specular_, light.specular);
    glUniform3fv(eye_, 1, glm::value_ptr(eye));
    // Meshes have no colour per vertex: the attribute's constant value stands in for it.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
}

void MeshProgram::setMesh(const Mat4& world, const Mat4& viewProjection, Color base, bool textured, bool lit) const {
    const Mat4 full = viewProjection * world;
    glUniformMatrix4fv(world_, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix4fv(worldViewProjection_, 1, GL_FALSE, glm::value_ptr(full));
    // Normals turn with the inverse transpose, so that scaled boxes keep their faces' normals.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
    glUniformMatrix3fv(normalMatrix_, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4f(base_, base.r, base.g, base.b, base.a);
    glUniform1i(lit_, lit ? 1 : 0);
    glUniform1i(textured_, textured ? 1 : 0);
    setAlpha(AlphaMode::blend, 0.0f, 1.0f);
}

void MeshProgram::setAlpha(AlphaMode mode, float cutoff, float fade) const {
    glUniform1i(alphaRule_, mode == AlphaMode::opaque ? 0 : mode == AlphaMode::mask ? 1 : 2);
    glUniform1f(cutoff_, cutoff);
    glUniform1f(fade_, fade);
}

void MeshProgram::describeVertices() {
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, u)));
}

}  // namespace engine
