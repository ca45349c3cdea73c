// Meshes on the GPU: each mesh is uploaded once, the first time a renderer draws it, and kept
// while the mesh lives; a mesh whose last owner let it go is freed at the next sweep. Texture
// coordinates are a planar projection over the mesh's two widest bounding-box axes, so a
// texture covers a flat mesh once. Vertices are MeshProgram's; a mesh with a normal for every
// vertex can be lit, one without is drawn unlit.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/backends/desktop/renderer/indexed_vertices.h"
#include "platform/engine/mesh.h"

namespace engine {

struct GpuMesh : GpuIndexedVertices {
    bool hasNormals = false;
    bool closed = false;
};

class MeshStore {
public:
    MeshStore() = default;
    ~MeshStore();
    MeshStore(const MeshStore&) = delete;
    MeshStore& operator=(const MeshStore&) = delete;

    [[nodiscard]] const GpuMesh& get(const MeshRef& mesh);
    // Frees the meshes nobody holds any more.
    void sweep();
    [[nodiscard]] std::size_t uploads() const { return uploads_; }

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GpuMesh gpu;
    };

    std::unordered_map<const Mesh*, Entry> meshes_;
    std::size_t uploads_ = 0;
};

}  // namespace engine
