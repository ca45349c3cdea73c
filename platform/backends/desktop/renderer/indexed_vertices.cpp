/*
 * Creates and frees the vertex array and two buffers behind an indexed draw. The vertex array is
 * bound first because it records both the attribute layout and the index buffer.
 */
#include "platform/backends/desktop/renderer/indexed_vertices.h"

namespace engine {

GpuIndexedVertices uploadIndexedVertices(const void* vertexData, std::size_t vertexBytes,
                                         const std::vector<std::uint32_t>& indices, void (*describeVertices)()) {
    GpuIndexedVertices gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertexData, GL_STATIC_DRAW);
    // Must follow the vertex buffer's binding: each attribute pointer captures the buffer bound at
    // that moment.
    describeVertices();
    glGenBuffers(1, &gpu.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
    return gpu;
}

void releaseIndexedVertices(GpuIndexedVertices& gpu) {
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    // Zeroed names make a second release harmless, since OpenGL ignores deleting 0.
    gpu = {};
}

}  // namespace engine
