// Meshes: shared, immutable vertex data with its local bounding box, the component that gives
// an object its mesh, and the engine's primitive shapes.
//
// The flat-mesh primitive is a square of 10 x 10 local units in the x-z plane, centred on the
// origin and facing +y (its normal), 11 x 11 vertices as a grid. createFlatMesh builds an
// object that carries, in this order: the mesh (MeshShape), a Renderer (no material yet) and a
// MeshCollider over the same mesh. All flat-mesh objects share one mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace engine {

class Engine;
class SceneObject;

// An axis-aligned box in an object's local units.
struct LocalBox {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec3 size() const { return max - min; }
};

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<std::uint32_t> triangles;  // three vertex indices per triangle
    LocalBox bounds;
    // A closed surface (the cube): its triangles wind counter-clockwise seen from outside and
    // its inside is never seen, so a renderer may leave out the triangles that face away.
    bool closed = false;
};
using MeshRef = std::shared_ptr<const Mesh>;

// The bounding box of a set of points (an empty box at the origin for none).
[[nodiscard]] LocalBox boundsOf(const std::vector<Vec3>& points);

// The shared flat square: 10 x 10 in local x-z, facing +y.
[[nodiscard]] const MeshRef& flatMesh();
// The shared unit quad: 1 x 1 in local x-y, facing -z (the frame bars' shape).
[[nodiscard]] const MeshRef& unitQuadMesh();

// The shared unit cube: 1 x 1 x 1 centred on the origin, a face along each axis.
[[nodiscard]] const MeshRef& unitCubeMesh();

// Gives an object its mesh; the renderer on the same object draws it.
class MeshShape final : public Component {
public:
    MeshShape() = default;
    explicit MeshShape(MeshRef mesh) : mesh(std::move(mesh)) {}
    MeshRef mesh;
};

// A new object named `name` (a root of the scene being built, or a child of `parent`) with the
// flat mesh, a renderer and a mesh collider.
SceneObject& createFlatMesh(Engine& engine, std::string name, SceneObject* parent = nullptr);
// A new object with the unit quad and a renderer, no collider.
SceneObject& createUnitQuad(Engine& engine, std::string name, SceneObject* parent = nullptr);

}  // namespace engine
