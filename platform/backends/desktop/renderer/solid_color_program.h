// The shader of large plain rectangles: each fragment is its vertex colour, straight alpha, with
// no texture read. It shows the same colour as the quad program drawing the atlas's solid texel
// (full coverage, a white tint), so the UI pass may draw a plain rectangle through either; under
// a software rasteriser the texture read is a good part of a fragment's cost, which this one
// saves on rectangles that cover many pixels. Uses the GpuVertex layout (its texture
// coordinates unused). Needs a current OpenGL 3.3 core context.
#pragma once

#include <epoxy/gl.h>

#include "platform/backends/desktop/renderer/shader_program.h"
#include "platform/engine/transform.h"

namespace engine {

class SolidColorProgram {
public:
    SolidColorProgram();

    void use() const { program_.use(); }
    void setMatrix(const Mat4& m) const;

private:
    ShaderProgram program_;
    GLint matrix_ = -1;
};

}  // namespace engine
