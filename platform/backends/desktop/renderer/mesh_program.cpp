#include "platform/backends/desktop/renderer/mesh_program.h"

#include <cstddef>
#include <string>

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
// normal's lean towards the sky. The surface's alpha is ignored (ALPHA_RULE 0), cut at `cutoff`
// and then ignored (1), or kept (2); `fade` multiplies whatever alpha the rule leaves. TEXTURED,
// LIT and ALPHA_RULE are fixed per variant, so that a fragment runs only what its mesh uses: a
// software rasteriser runs both sides of a branch on a uniform, and a shader that may discard
// keeps it from testing depth before shading.
constexpr const char* fragmentBody = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D image;
uniform vec4 base;
uniform vec3 towardLight;
uniform vec3 skyUp;
uniform vec3 lightColor;
uniform vec3 skyColor;
uniform vec3 groundColor;
uniform float specular;
uniform vec3 eye;
uniform float cutoff;
uniform float fade;
out vec4 fragment;
void main() {
#if TEXTURED
    vec4 colour = base * texture(image, vUv) * vColour;
#else
    vec4 colour = base * vColour;
#endif
#if ALPHA_RULE == 1
    if (colour.a < cutoff) discard;
#endif
#if ALPHA_RULE != 2
    colour.a = 1.0;
#endif
    colour.a *= fade;
#if LIT
    vec3 n = normalize(vNormal);
    float facing = dot(n, towardLight);
    vec3 ambient = mix(groundColor, skyColor, 0.5 + 0.5 * dot(n, skyUp));
    vec3 diffuse = lightColor * max(facing, 0.0);
    vec3 halfway = normalize(towardLight + normalize(eye - vWorld));
    float shine = facing > 0.0 ? specular * pow(max(dot(n, halfway), 0.0), 64.0) : 0.0;
    fragment = vec4(colour.rgb * (ambient + diffuse) + lightColor * shine, colour.a);
#else
    fragment = colour;
#endif
})";

std::string fragmentSource(bool textured, bool lit, int alphaRule) {
    return "#version 330 core\n#define TEXTURED " + std::to_string(textured ? 1 : 0) + "\n#define LIT " +
           std::to_string(lit ? 1 : 0) + "\n#define ALPHA_RULE " + std::to_string(alphaRule) + "\n" + fragmentBody;
}

int alphaRuleOf(AlphaMode mode) { return mode == AlphaMode::opaque ? 0 : mode == AlphaMode::mask ? 1 : 2; }

}  // namespace

MeshProgram::Variant::Variant(bool textured, bool lit, int alphaRule)
    : program("mesh", vertexSource, fragmentSource(textured, lit, alphaRule).c_str()) {
    const auto at = [this](const char* name) { return program.uniform(name); };
    world = at("world");
    worldViewProjection = at("worldViewProjection");
    normalMatrix = at("normalMatrix");
    base = at("base");
    towardLight = at("towardLight");
    skyUp = at("skyUp");
    light = at("lightColor");
    sky = at("skyColor");
    ground = at("groundColor");
    specular = at("specular");
    eye = at("eye");
    cutoff = at("cutoff");
    fade = at("fade");
    program.use();
    glUniform1i(at("image"), 0);
}

MeshProgram::MeshProgram() {
    for (int textured = 0; textured < 2; ++textured)
        for (int lit = 0; lit < 2; ++lit)
            for (int rule = 0; rule < alphaRules; ++rule)
                variants_[index(textured == 1, lit == 1, rule)] = std::make_unique<Variant>(textured == 1, lit == 1, rule);
}

MeshProgram::~MeshProgram() = default;

void MeshProgram::setView(const WorldLight& light, Vec3 eye) {
    light_ = light;
    eye_ = eye;
    ++viewSerial_;
    // Meshes have no colour per vertex: the attribute's constant value stands in for it.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
}

void MeshProgram::setMesh(const Mat4& world, const Mat4& viewProjection, Color base, const MeshLook& look) {
    Variant& v = *variants_[index(look.textured, look.lit, alphaRuleOf(look.alpha))];
    v.program.use();
    if (v.viewSerial != viewSerial_) {
        glUniform3fv(v.towardLight, 1, glm::value_ptr(light_.towardLight));
        glUniform3fv(v.skyUp, 1, glm::value_ptr(light_.skyUp));
        glUniform3fv(v.light, 1, glm::value_ptr(light_.light));
        glUniform3fv(v.sky, 1, glm::value_ptr(light_.sky));
        glUniform3fv(v.ground, 1, glm::value_ptr(light_.ground));
        glUniform1f(v.specular, light_.specular);
        glUniform3fv(v.eye, 1, glm::value_ptr(eye_));
        v.viewSerial = viewSerial_;
    }
    const Mat4 full = viewProjection * world;
    glUniformMatrix4fv(v.world, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix4fv(v.worldViewProjection, 1, GL_FALSE, glm::value_ptr(full));
    // Normals turn with the inverse transpose, so that scaled boxes keep their faces' normals.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(world)));
    glUniformMatrix3fv(v.normalMatrix, 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4f(v.base, base.r, base.g, base.b, base.a);
    glUniform1f(v.cutoff, look.cutoff);
    glUniform1f(v.fade, look.fade);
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
