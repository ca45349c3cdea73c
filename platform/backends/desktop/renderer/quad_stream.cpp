/*
 * Collects quads as triangles on the CPU, then uploads and draws them together in flush(). The
 * caller sets the program, matrix and texture before flushing, since everything gathered is drawn
 * with that one state.
 */
#include "platform/backends/desktop/renderer/quad_stream.h"

namespace engine {

QuadStream::QuadStream() {
    vertices_.reserve(6 * 8192);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &buffer_);
    // The attribute pointers record the buffer bound when they are set, so this comes before
    // describeVertices().
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    GlProgram::describeVertices();
    glBindVertexArray(0);
}

QuadStream::~QuadStream() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadStream::quad(const Vec3 (&p)[4], const Vec2 (&uv)[4], Color color) {
    const std::uint8_t r = colorByte(color.r), g = colorByte(color.g), b = colorByte(color.b), a = colorByte(color.a);
    // The triangles a-b-c and a-c-d share a diagonal and keep the quad's winding.
    for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({p[i].x, p[i].y, p[i].z, uv[i].x, uv[i].y, r, g, b, a});
}

bool QuadStream::flush() {
    if (vertices_.empty()) return false;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex));
    // Fresh storage lets the driver avoid waiting for a draw that still reads the old contents.
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
    return true;
}

}  // namespace engine
