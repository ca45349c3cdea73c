// The engine's model (platform/engine/model.h) made from a glTF model that the library has
// parsed and the document check has passed: steps 4 to 6 of model_reader.h, meshes, then
// materials with their textures, then nodes. Every value is checked before it is used; each
// fault is a problem line on the model's file at the pointer of the value at fault, and the
// build goes on so that one reading reports them all.
#pragma once

#include <optional>
#include <string>

#include "package/gltf_library.h"
#include "package/model_document.h"
#include "package/model_files.h"
#include "package/problem.h"
#include "platform/engine/model.h"

namespace package {

// The model, or std::nullopt when a problem was added.
[[nodiscard]] std::optional<engine::Model> buildModel(const tinygltf::Model& parsed, const ModelDocument& document,
                                                      const std::string& path, const ModelFiles& files,
                                                      Problems& problems);

}  // namespace package
