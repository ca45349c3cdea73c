// An indexed vertex array on the GPU: a buffer of vertices, a buffer of 32-bit indices into
// them, and the vertex array that binds the two with the layout of the program that draws them.
// The meshes' and the models' stores upload their shapes through it, so that every indexed draw
// of the renderer stands on buffers made and freed in one way. Needs a current OpenGL 3.3 core
// context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace engine {

struct GpuIndexedVertices {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
};

// Uploads `vertexBytes` bytes of vertices from `vertexData` and the `indices` into them;
// `describeVertices` points the vertex attributes at the bound vertex buffer. The vertex array
// is unbound again when it returns.
[[nodiscard]] GpuIndexedVertices uploadIndexedVertices(const void* vertexData, std::size_t vertexBytes,
                                                       const std::vector<std::uint32_t>& indices,
                                                       void (*describeVertices)());

template <class Vertex>
[[nodiscard]] GpuIndexedVertices uploadIndexedVertices(const std::vector<Vertex>& vertices,
                                                       const std::vector<std::uint32_t>& indices,
                                                       void (*describeVertices)()) {
    return uploadIndexedVertices(vertices.data(), vertices.size() * sizeof(Vertex), indices, describeVertices);
}

// Frees the buffers and the vertex array, and leaves `gpu` empty.
void releaseIndexedVertices(GpuIndexedVertices& gpu);

}  // namespace engine
