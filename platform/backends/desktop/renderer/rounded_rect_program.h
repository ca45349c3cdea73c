// The shader of rounded rectangles: one signed-distance fragment program that fills a
// rectangle with round corners, edges anti-aliased over one screen pixel, an optional outline
// inside the edge, and an optional soft shadow below it. Each rectangle is one quad of the
// GpuVertex layout whose texture coordinates carry the local position from the rectangle's
// centre, in the rectangle's own units; its shape (half size, radius, outline, shadow) is set
// as uniforms before the quad is drawn, so each rectangle is one draw call.
//
// What a fragment shows, in order: the shadow (the same shape moved by the offset, its edge
// blurred over `shadowSoftness` units) under the body; the body is the outline colour within
// `outlineWidth` of the edge and the vertex colour inside that. Output is straight alpha, for
// the UI pass's usual blending. Needs a current OpenGL 3.3 core context.
#pragma once

#include <epoxy/gl.h>

#include "platform/backends/desktop/renderer/shader_program.h"
#include "platform/engine/color.h"
#include "platform/engine/transform.h"

namespace engine {

struct RoundedShape {
    Vec2 halfSize{0.0f};
    float radius = 0.0f;
    float outlineWidth = 0.0f;
    Color outlineColor = Color::clear;
    float shadowSoftness = 0.0f;
    Vec2 shadowOffset{0.0f};
    Color shadowColor = Color::clear;

    // How far the quad must reach beyond the rectangle on each side to hold the shadow.
    [[nodiscard]] float reach() const;
    // How far in from the rectangle's edge, in its units, every fragment of the shader is the
    // body colour exactly, when one screen pixel spans `unitsPerPixel` units or fewer: past the
    // corners' radius and the outline, with two pixels to spare for the edge's anti-aliasing.
    [[nodiscard]] float plainInset(float unitsPerPixel) const;
    // Whether, past plainInset, the fragment is the body colour `body` with nothing of the
    // shadow in it: there is no shadow, or the body is opaque and hides it.
    [[nodiscard]] bool plainInside(Color body) const;
};

class RoundedRectProgram {
public:
    RoundedRectProgram();

    void use() const { program_.use(); }
    void setMatrix(const Mat4& m) const;
    void setShape(const RoundedShape& shape) const;

private:
    ShaderProgram program_;
    GLint matrix_ = -1;
    GLint halfSize_ = -1;
    GLint radius_ = -1;
    GLint outlineWidth_ = -1;
    GLint outlineColor_ = -1;
    GLint shadowSoftness_ = -1;
    GLint shadowOffset_ = -1;
    GLint shadowColor_ = -1;
};

}  // namespace engine
