/*
 * Turns engine meshes into GPU buffers on demand and frees them once their owners are gone. get()
 * looks a mesh up by address, confirms through a weak pointer that it is still the same mesh, and
 * otherwise builds interleaved vertices and uploads them. sweep() and the destructor release what
 * is left, so both need the OpenGL context current.
 */
#include "platform/backends/desktop/renderer/mesh_store.h"

#include <vector>

#include "platform/backends/desktop/renderer/mesh_program.h"

namespace engine {

MeshStore::~MeshStore() {
    for (auto& [key, entry] : meshes_) releaseIndexedVertices(entry.gpu);
}

const GpuMesh& MeshStore::get(const MeshRef& mesh) {
    auto it = meshes_.find(mesh.get());
    // An address can be reused after a mesh dies; the old entry's weak pointer then locks to null,
    // so the stale buffers are not returned.
    if (it != meshes_.end() && it->second.mesh.lock() == mesh) return it->second.gpu;
    if (it != meshes_.end()) releaseIndexedVertices(it->second.gpu);

    const Vec3 size = mesh->bounds.size();
    int a = 0, b = 1;  // the two widest axes
    if (size.z > size.y) b = 2;
    // A box of size (4, 0, 3) projects over x and z; one of (1, 2, 3) over y and z.
    if (size.y >= size.x && size.z >= size.x) a = 1, b = 2;
    const bool hasNormals = !mesh->vertices.empty() && mesh->normals.size() == mesh->vertices.size();
    std::vector<MeshVertex> vertices;
    vertices.reserve(mesh->vertices.size());
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const Vec3 p = mesh->vertices[i];
        const Vec3 n = hasNormals ? mesh->normals[i] : Vec3(0.0f);
        // The floor on the divisor keeps a flat axis, whose size is 0, from giving 0/0.
        const Vec3 t = (p - mesh->bounds.min) / glm::max(size, Vec3(1e-6f));
        vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, t[a], 1.0f - t[b]});
    }
    GpuMesh gpu{uploadIndexedVertices(vertices, mesh->triangles, &MeshProgram::describeVertices), hasNormals,
                mesh->closed};
    ++uploads_;
    Entry& entry = meshes_[mesh.get()];
    entry.mesh = mesh;
    entry.gpu = gpu;
    // The map's nodes do not move when it grows, so this reference holds until the entry is swept
    // or replaced.
    return entry.gpu;
}

void MeshStore::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            releaseIndexedVertices(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
