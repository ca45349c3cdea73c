// glTF 2.0 files made by code: the document as JSON, and one binary buffer that the file's
// buffer views share, written out as a .glb (the buffer as its binary chunk) or as a .gltf with
// the buffer in a file beside it. For the programs that make the project's models and for
// tests; it writes what it is told, so a test can also make a broken file on purpose.
//
// Every buffer view starts at a 4-byte boundary of the buffer. Accessors of floats get their
// "min" and "max", which the format asks of positions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace gltf_writer {

using Json = nlohmann::json;

inline constexpr int unsignedByte = 5121;
inline constexpr int unsignedShort = 5123;
inline constexpr int unsignedInt = 5125;
inline constexpr int floatComponent = 5126;

class GltfFile {
public:
    GltfFile();

    // The document; "buffers" is written by glb() and gltf(), the rest is the caller's.
    Json json;
    // The binary buffer.
    std::string bytes;

    // `data` appended at the next 4-byte boundary as a new buffer view; its index. A stride of 0
    // leaves "byteStride" out.
    int addView(std::string_view data, int stride = 0);
    // A new accessor over buffer view `view`; its index.
    int addAccessor(int view, int componentType, const std::string& type, std::size_t count, std::size_t byteOffset = 0,
                    bool normalized = false);
    // `values` (`components` numbers an element) as a tightly packed view and an accessor of it.
    int addFloats(const std::vector<float>& values, int components);
    int addIntegers(const std::vector<std::uint32_t>& values, int componentType, int components = 1,
                    bool normalized = false);
    // A new entry of the top-level array `list` ("meshes", "nodes", ...); its index.
    int add(const char* list, Json entry);

    // The file as a .glb.
    [[nodiscard]] std::string glb() const;
    // The file as a .gltf whose buffer is the file `bufferUri` (relative to the .gltf).
    [[nodiscard]] std::string gltf(const std::string& bufferUri) const;
};

// A square of two triangles in the x-y plane (1 x 1, centred), with normals, texture
// coordinates and vertex colours, indexed with unsigned shorts, one material of base colour
// (0.2, 0.4, 0.6, 1), and one node at the origin that shows it in the default scene.
[[nodiscard]] GltfFile squareModel();

}  // namespace gltf_writer
