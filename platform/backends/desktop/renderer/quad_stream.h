// Streams quads to the GPU: vertices are gathered on the CPU and drawn in one call per
// texture and matrix (flush). The CPU buffer keeps its capacity, so a steady frame allocates
// nothing; every flush that draws counts one draw call.
#pragma once

#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "platform/backends/desktop/renderer/gl_program.h"

namespace engine {

class QuadStream {
public:
    QuadStream();
    ~QuadStream();
    QuadStream(const QuadStream&) = delete;
    QuadStream& operator=(const QuadStream&) = delete;

    // Adds the quad a-b-c-d (counter-clockwise corners) with their texture coordinates.
    void quad(const Vec3 (&corners)[4], const Vec2 (&uv)[4], Color color);
    [[nodiscard]] bool empty() const { return vertices_.empty(); }
    // Draws what was gathered with the program's current state; returns whether it drew.
    bool flush();

private:
    std::vector<GpuVertex> vertices_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
};

}  // namespace engine
