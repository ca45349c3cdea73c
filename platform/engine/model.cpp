#include "platform/engine/model.h"

#include <algorithm>

namespace engine {

namespace {

LocalBox around(const LocalBox& a, const LocalBox& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

// As boundsOf (mesh.h) does, kept here so that the model's code needs nothing of the meshes'.
LocalBox boxOf(const std::vector<Vec3>& points) {
    if (points.empty()) return {};
    LocalBox box{points.front(), points.front()};
    for (const Vec3& p : points) box = {glm::min(box.min, p), glm::max(box.max, p)};
    return box;
}

// The box around the eight corners of `box` moved by `m`: the node's mesh as it stands, from
// the mesh's own box. A rotated node gets a box a little larger than its vertices' (never
// smaller), which costs eight points per node however many vertices the mesh has.
LocalBox placed(const LocalBox& box, const Mat4& m) {
    LocalBox out;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                     (corner & 4) ? box.max.z : box.min.z);
        const Vec3 q = Vec3(m * Vec4(p, 1.0f));
        out = corner == 0 ? LocalBox{q, q} : LocalBox{glm::min(out.min, q), glm::max(out.max, q)};
    }
    return out;
}

}  // namespace

std::size_t Model::triangleCount() const {
    std::size_t n = 0;
    for (const ModelMesh& mesh : meshes)
        for (const ModelPrimitive& p : mesh.primitives) n += p.indices.size() / 3;
    return n;
}

void finishModel(Model& model) {
    for (ModelMesh& mesh : model.meshes) {
        bool first = true;
        for (ModelPrimitive& p : mesh.primitives) {
            p.bounds = boxOf(p.positions);
            if (p.positions.empty()) continue;
            mesh.bounds = first ? p.bounds : around(mesh.bounds, p.bounds);
            first = false;
        }
    }
    bool first = true;
    for (ModelNode& node : model.nodes) {
        node.model = node.parent >= 0 ? model.nodes[static_cast<std::size_t>(node.parent)].model * node.local : node.local;
        if (node.mesh < 0) continue;
        node.bounds = placed(model.meshes[static_cast<std::size_t>(node.mesh)].bounds, node.model);
        model.bounds = first ? node.bounds : around(model.bounds, node.bounds);
        first = false;
    }
}

}  // namespace engine
