// Reading a glTF 2.0 model of a content package (a .glb, or a .gltf with its buffers and
// pictures in the package) into the engine's plain model (platform/engine/model.h).
//
// In this order:
//   1. the file: a path ending in .glb or .gltf, a regular file inside the package of at most
//      maxModelBytes (package_caps.h, model_files.h); a fault here is `fileProblem`, for the
//      line of whoever names the file;
//   2. the document, before the glTF library sees it (model_document.h): container, JSON,
//      extensions, what is not drawn, buffers, buffer views and images;
//   3. the glTF library parses it, reading buffer files only through our own callbacks, which
//      resolve names as the document check did, inside the package and within the byte budget;
//   4. meshes: every accessor checked before it is read (model_accessors.h), every index below
//      its primitive's vertex count, strips and fans made triangle lists, the model's vertices
//      and indices within their caps;
//   5. materials (base colour factor and texture, alpha mode, double-sidedness, unlit) and the
//      PNG pictures of their base colour textures, each within the picture caps by its size and
//      header, as every picture of the package is judged;
//   6. nodes: the drawn scene (the file's default scene, else its first, else every node
//      without a parent), each node with one parent at most and nesting at most
//      maxModelNodeDepth deep, with its matrix or its translation, rotation and scale.
// A model with any problem gives no model: each problem is a line on the model's file with the
// JSON pointer of the value at fault (a name or URI of the file quoted short; Problem::line
// escapes it). What is ignored (an optional extension that is not read) is a warning line
// instead.
#pragma once

#include <string>
#include <string_view>

#include "package/model_files.h"
#include "package/package_caps.h"
#include "package/problem.h"
#include "platform/engine/model.h"

namespace package {

struct ModelRead {
    engine::ModelRef model;   // null when the model is refused
    std::string fileProblem;  // why the file itself cannot be read ("is missing"); empty when it was
    Problems problems;        // what refuses the model, each on its file
    Problems warnings;        // what is ignored
};

// Whether `path` names a model by its ending (.glb or .gltf).
[[nodiscard]] bool isModelPath(std::string_view path);

// The model at `path` in the package whose files `files` gives.
[[nodiscard]] ModelRead readModel(const ModelFiles& files, const std::string& path);

}  // namespace package
