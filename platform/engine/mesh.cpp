/*
 * Generates the engine's primitive shapes as vertex, normal and index arrays and hands them out as
 * shared meshes. Each builder in the unnamed namespace runs once, on the first call of its public
 * accessor, and works out its bounds once its vertices are in place. The create functions attach
 * those same meshes to new objects, so no object gets its own vertex data.
 */
#include "platform/engine/mesh.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/physics.h"
#include "platform/engine/render.h"

namespace engine {

LocalBox boundsOf(const std::vector<Vec3>& points) {
    if (points.empty()) return {};
    // Starts from the first point, not from a default box: points spanning x 3 to 5 would
    // otherwise get a min x of 0.
    LocalBox box{points.front(), points.front()};
    for (const Vec3& p : points) {
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

namespace {

MeshRef buildFlatMesh() {
    constexpr int cells = 10;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Flat";
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            mesh->vertices.emplace_back(static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f);
            mesh->normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    // Rows run along x with cells + 1 = 11 vertices, in the order pushed above, so at(2, 1) is 13
    // and the first cell gives 0, 11, 12 and 0, 12, 1.
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // Counter-clockwise seen from +y.
            mesh->triangles.insert(mesh->triangles.end(),
                                   {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
        }
    mesh->bounds = boundsOf(mesh->vertices);
    return mesh;
}

MeshRef buildUnitQuad() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->vertices = {{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}};
    mesh->normals.assign(4, Vec3(0.0f, 0.0f, -1.0f));
    // Wound so that both triangles face -z like the normals; 0, 1, 2 would face +z.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    mesh->bounds = boundsOf(mesh->vertices);
    return mesh;
}

MeshRef buildUnitCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Cube";
    // Four vertices per face, so that each face has its own normal.
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // On the two y faces the cross product with +y is zero and cannot be normalized, so u is the x
    // axis there.
    for (const Vec3& n : normals) {
        // Two axes across the face, chosen so that (u, v, n) is right-handed.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : glm::normalize(glm::cross(Vec3(0, 1, 0), n));
        const Vec3 v = glm::cross(n, u);
        // Taken before the face's corners are pushed: the second face has base 4 and gets 4, 5, 6
        // and 4, 6, 7.
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec2 c : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
            mesh->vertices.push_back(0.5f * (n + c.x * u + c.y * v));
            mesh->normals.push_back(n);
        }
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->triangles.push_back(base + i);
    }
    mesh->bounds = boundsOf(mesh->vertices);
    mesh->closed = true;
    return mesh;
}

SceneObject& newObject(Engine& engine, std::string name, SceneObject* parent) {
    return parent ? parent->createChild(std::move(name)) : engine.createObject(std::move(name));
}

}  // namespace

const MeshRef& flatMesh() {
    static const MeshRef mesh = buildFlatMesh();
    return mesh;
}

const MeshRef& unitQuadMesh() {
    static const MeshRef mesh = buildUnitQuad();
    return mesh;
}

const MeshRef& unitCubeMesh() {
    static const MeshRef mesh = buildUnitCube();
    return mesh;
}

SceneObject& createFlatMesh(Engine& engine, std::string name, SceneObject* parent) {
    SceneObject& o = newObject(engine, std::move(name), parent);
    o.addComponent<MeshShape>(flatMesh());
    o.addComponent<Renderer>();
    // The collider does not look up the MeshShape's mesh; until setMesh its box is empty.
    o.addComponent<MeshCollider>().setMesh(flatMesh());
    return o;
}

SceneObject& createUnitQuad(Engine& engine, std::string name, SceneObject* parent) {
    SceneObject& o = newObject(engine, std::move(name), parent);
    o.addComponent<MeshShape>(unitQuadMesh());
    o.addComponent<Renderer>();
    return o;
}

}  // namespace engine
