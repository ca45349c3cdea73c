#include "platform/backends/desktop/renderer/mesh_store.h"

#include <vector>

#include "platform/backends/desktop/renderer/mesh_program.h"

namespace engine {

MeshStore::~MeshStore() {
    for (auto& [key, entry] : meshes_) release(entry.gpu);
}

void MeshStore::release(GpuMesh& gpu) {
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
    glDeleteVertexArrays(1, &gpu.vertexArray);
    gpu = {};
}

const GpuMesh& MeshStore::get(const MeshRef& mesh) {
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end() && it->second.mesh.lock() == mesh) return it->second.gpu;
    if (it != meshes_.end()) release(it->second.gpu);

    const Vec3 size = mesh->bounds.size();
    int a = 0, b = 1;  // the two widest axes
    if (size.z > size.y) b = 2;
    if (size.y >= size.x && size.z >= size.x) a = 1, b = 2;
    const bool hasNormals = !mesh->vertices.empty() && mesh->normals.size() == mesh->vertices.size();
    std::vector<MeshVertex> vertices;
    vertices.reserve(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec3 p = mesh->vertices[i];
        const Vec3 n = hasNormals ? mesh->normals[i] : Vec3(0.0f);
        const Vec3 t = (p - mesh->bounds.min) / glm::max(size, Vec3(1e-6f));
        vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, t[a], 1.0f - t[b]});
    }
    GpuMesh gpu;
    gpu.hasNormals = hasNormals;
    gpu.closed = mesh->closed;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    MeshProgram::describeVertices();
    glGenBuffers(1, &gpu.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->triangles.size() * sizeof(std::uint32_t)),
                 mesh->triangles.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(mesh->triangles.size());
    glBindVertexArray(0);
    ++uploads_;
    Entry& entry = meshes_[mesh.get()];
    entry.mesh = mesh;
    entry.gpu = gpu;
    return entry.gpu;
}

void MeshStore::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
