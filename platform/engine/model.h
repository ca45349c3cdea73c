// A 3D model as the content brings it (a glTF 2.0 file, read by package/model_reader.h), in a
// plain form that any renderer can upload: meshes made of triangle lists with their vertex
// attributes, materials, the textures' PNG bytes, and the tree of nodes that places the meshes.
// Nothing here knows a file format or a graphics interface; the reader fills it once and it is
// shared, immutable, by every renderer that draws it (ModelRenderer).
//
// What a reader guarantees of a Model it hands out:
//   - every index of a primitive is below its vertex count, three indices per triangle;
//   - normals, texture coordinates and colours are empty or have one entry per vertex;
//   - every material and texture index is -1 (none) or names an entry of this model;
//   - nodes come parents first: a node's parent index is below its own, -1 for a root;
//   - bounds are worked out (finishModel) from the vertices and the nodes' placements.
// Units are the file's (glTF: metres, +y up, right-handed); the drawing object's transform
// places the whole model.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/color.h"
#include "platform/engine/mesh.h"
#include "platform/engine/transform.h"

namespace engine {

// How a material's alpha is used: ignored, cut at a threshold, or blended.
enum class AlphaMode { opaque, mask, blend };

struct ModelPrimitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;    // empty when the file gives none
    std::vector<Vec2> texCoords;  // the first set of the file; empty when none
    std::vector<Color> colors;    // the first set of vertex colours; empty when none
    std::vector<std::uint32_t> indices;  // three per triangle
    int material = -1;                   // -1: the default material (opaque white)
    LocalBox bounds;                     // of the positions
};

struct ModelMesh {
    std::string name;
    std::vector<ModelPrimitive> primitives;
    LocalBox bounds;  // of every primitive's positions
};

// A texture's picture, still encoded: the renderer decodes it with its own PNG reader and caps.
struct ModelTexture {
    std::string name;
    std::vector<std::uint8_t> png;
    int width = 0;  // from the PNG header, which the reader has checked against the caps
    int height = 0;
};

struct ModelMaterial {
    std::string name;
    Color baseColor = Color::white;
    int baseColorTexture = -1;  // an index into Model::textures, sampled with TEXCOORD_0
    AlphaMode alphaMode = AlphaMode::opaque;
    float alphaCutoff = 0.5f;  // for AlphaMode::mask
    bool doubleSided = false;
    bool unlit = false;  // drawn with its base colour alone, without light
};

struct ModelNode {
    std::string name;
    int parent = -1;
    Mat4 local{1.0f};  // relative to the parent
    Mat4 model{1.0f};  // in the model's space: the parents' matrices times local
    int mesh = -1;
    // The box around the node's mesh as the node places it, in the model's space; an empty box
    // at the origin for a node without a mesh.
    LocalBox bounds;
};

struct Model {
    std::string source;  // the file's path in its package
    std::vector<ModelMesh> meshes;
    std::vector<ModelMaterial> materials;
    std::vector<ModelTexture> textures;
    std::vector<ModelNode> nodes;  // the drawn scene's nodes, parents first
    LocalBox bounds;               // around every node's bounds

    [[nodiscard]] std::size_t triangleCount() const;
};
using ModelRef = std::shared_ptr<const Model>;

// Works out the bounds of every primitive, mesh and node and of the model, and every node's
// model matrix from its local one, in that order. Nodes must already come parents first.
void finishModel(Model& model);

}  // namespace engine
