// The first reading of a model file, before the glTF library sees any of it: the container,
// the JSON, what the file asks for that is not drawn, and every file and byte range the library
// would touch while it parses. A file with any problem here is never handed to the library.
//
// In this order, each step only when the ones before found nothing (except 4 to 7, which all
// report):
//   1. a .glb's container: its header, its JSON chunk and its binary chunk lie inside the file
//      (a .gltf is JSON as a whole);
//   2. the JSON is read by the package's one JSON reader (package_json.h: no zero byte, nesting
//      at most maxJsonDepth deep, counted before parsing, since the glTF library turns nested
//      values into its own by recursion) and is an object;
//   3. "asset" says glTF 2.0;
//   4. extensions: one that is required and not read refuses the model; one that is only used
//      is ignored, with a warning line;
//   5. what the app does not draw refuses the model where the file asks for it: skins,
//      animations, cameras, lights, morph targets; so does a node with a matrix beside its
//      translation, rotation or scale (the library would keep the matrix and drop the rest);
//   6. buffers: the .glb's binary chunk, or a file of the package named by a relative URI
//      (no data: URI, nothing outside the package), of exactly its byteLength; the model file
//      and its buffer files hold at most maxModelBytes together;
//   7. buffer views lie inside their buffers, and images name a buffer view or a file of the
//      package.
// Each problem is a line on the model's file with the JSON pointer of the value at fault.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/component_table.h"
#include "package/model_files.h"
#include "package/package_caps.h"
#include "package/problem.h"

namespace package {

// What the first reading learnt, for the library's parse and the checks after it.
struct ModelDocument {
    Json json;
    bool binary = false;
    std::string_view jsonText;  // into the file's bytes, which the caller keeps
    std::vector<std::uint64_t> bufferBytes;  // each buffer's byteLength, by index
    std::vector<std::string> imageFiles;     // each image's file in the package; "" for a buffer view's
};

// The names of the extensions whose effect the app draws.
[[nodiscard]] const std::vector<std::string>& modelExtensionsRead();

// Reads `bytes`, the model at `path` (a .glb when `binary`), and the sizes of the files it
// names through `files`; `budget` is what the buffer files may take at most, and is lowered by
// what they take. std::nullopt when a problem was added.
[[nodiscard]] std::optional<ModelDocument> openModelDocument(std::string_view bytes, bool binary, const std::string& path,
                                                             const ModelFiles& files, std::uint64_t& budget,
                                                             Problems& problems, Problems& warnings);

}  // namespace package
