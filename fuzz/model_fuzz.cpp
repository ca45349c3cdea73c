// The model reader (package/model_reader.h) over any model file, with the glTF library compiled
// into the program. The input is the model's bytes, read as a .glb when they start with "glTF"
// and as a .gltf otherwise, at models/model.glb (or .gltf) of a package held in memory; it may
// go on with sections that add files of that package, each opened by a line "--- <path>":
//
//   {"asset": {"version": "2.0"}, "buffers": [{"uri": "square.bin", "byteLength": 48}], ...}
//   --- models/square.bin
//   <bytes>
//
// What must hold beyond never crashing, hanging, leaking or throwing:
//   - a reading gives a model, or problems, or the file's own problem, exactly one of them;
//   - every problem and warning is on the model's file, has a message of well-formed UTF-8,
//     and a JSON pointer that is empty or leads to a value of the model's JSON as given;
//   - a model keeps every promise of platform/engine/model.h: indices below their primitive's
//     vertex count and three a triangle, attributes empty or one a vertex, material, texture
//     and mesh indices naming entries, nodes parents first, finite bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_files.h"
#include "package/model_reader.h"

namespace {

using package::Json;

package::PackageFiles filesOf(std::string_view input, std::string& modelPath) {
    modelPath = input.substr(0, 4) == "glTF" ? "models/model.glb" : "models/model.gltf";
    return fuzz::filesOfInput(input, modelPath);
}

// The model's JSON as the reader sees it: the whole file, or a .glb's first chunk.
Json jsonOf(const std::string& bytes, bool binary) {
    std::string_view text = bytes;
    if (binary) {
        if (bytes.size() < 20) return Json();
        std::uint32_t length = 0;
        for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(bytes[12 + static_cast<std::size_t>(i)]);
        if (length > bytes.size() - 20) return Json();
        text = text.substr(20, length);
    }
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

void requireWellPlaced(const package::Problems& lines, const std::string& path, const Json& json) {
    for (const package::Problem& p : lines) {
        fuzz::require(p.file == path, "a problem is not on the model's file");
        fuzz::require(!p.message.empty(), "a problem has no message");
        fuzz::require(fuzz::wellFormedUtf8(p.message), "a problem's message is not well-formed UTF-8");
        if (p.pointer.empty()) continue;
        const bool leads = !json.is_discarded() && json.contains(Json::json_pointer(p.pointer));
        if (!leads) std::fprintf(stderr, "the line: %s\n", p.line().c_str());
        fuzz::require(leads, "a problem's pointer leads to no value in the model's JSON");
    }
}

bool finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

void requireWhole(const engine::Model& model) {
    for (const engine::ModelMesh& mesh : model.meshes) {
        for (const engine::ModelPrimitive& p : mesh.primitives) {
            const std::size_t n = p.positions.size();
            fuzz::require(p.indices.size() % 3 == 0, "a primitive's indices are not whole triangles");
            for (const std::uint32_t i : p.indices) fuzz::require(i < n, "an index is past the vertex count");
            fuzz::require(p.normals.empty() || p.normals.size() == n, "normals do not match the vertices");
            fuzz::require(p.texCoords.empty() || p.texCoords.size() == n, "texture coordinates do not match the vertices");
            fuzz::require(p.colors.empty() || p.colors.size() == n, "colours do not match the vertices");
            fuzz::require(p.material < static_cast<int>(model.materials.size()), "a primitive names no material");
        }
    }
    for (const engine::ModelMaterial& m : model.materials)
        fuzz::require(m.baseColorTexture < static_cast<int>(model.textures.size()), "a material names no texture");
    for (std::size_t i = 0; i < model.nodes.size(); ++i) {
        const engine::ModelNode& node = model.nodes[i];
        fuzz::require(node.parent < static_cast<int>(i), "a node comes before its parent");
        fuzz::require(node.mesh < static_cast<int>(model.meshes.size()), "a node names no mesh");
    }
    fuzz::require(finite(model.bounds.min) && finite(model.bounds.max), "the model's bounds are not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string path;
    const package::PackageFiles files = filesOf(input, path);
    const package::ModelRead read = package::readModel(package::MemoryModelFiles(files), path);
    const int answers = (read.model ? 1 : 0) + (read.problems.empty() ? 0 : 1) + (read.fileProblem.empty() ? 0 : 1);
    fuzz::require(answers == 1, "a reading gives not exactly one of a model, problems and a file problem");
    const Json json = jsonOf(files.at(path), path.ends_with(".glb"));
    requireWellPlaced(read.problems, path, json);
    requireWellPlaced(read.warnings, path, json);
    if (read.model) requireWhole(*read.model);
    return 0;
}
