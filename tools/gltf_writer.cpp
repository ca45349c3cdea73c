/*
 * Builds a glTF document entry by entry and serialises it. Each add method appends to a top-level
 * array of `json` and returns the index, which the caller puts into later entries as the
 * reference, while binary data gathers in the one shared `bytes`. Data is therefore added before
 * what refers to it: view, accessor, mesh, node, scene. glb() and gltf() put the "buffers" entry
 * into a copy of the document, so more can be added after either call.
 */
#include "tools/gltf_writer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace gltf_writer {

namespace {

const char* typeOf(int components) {
    switch (components) {
        case 1: return "SCALAR";
        case 2: return "VEC2";
        case 3: return "VEC3";
        default: return "VEC4";
    }
}

// The default of 4 covers both unsignedInt and floatComponent.
std::size_t bytesOf(int componentType) {
    switch (componentType) {
        case unsignedByte: return 1;
        case unsignedShort: return 2;
        default: return 4;
    }
}

// Writes the low byte first on any host, as GLB requires: 0x4E4F534A comes out as 4A 53 4F 4E, the
// letters "JSON".
void putLittle32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

void padTo4(std::string& s, char with) {
    while (s.size() % 4 != 0) s += with;
}

}  // namespace

GltfFile::GltfFile() : json{{"asset", {{"version", "2.0"}, {"generator", "ar-companion gltf_writer"}}}} {}

int GltfFile::add(const char* list, Json entry) {
    if (!json.contains(list)) json[list] = Json::array();
    json[list].push_back(std::move(entry));
    return static_cast<int>(json[list].size() - 1);
}

int GltfFile::addView(std::string_view data, int stride) {
    // The padding must come before the offset is read: with 6 bytes in the buffer, two zeros are
    // added and the view starts at 8. "byteLength" counts the data alone.
    padTo4(bytes, '\0');
    Json view{{"buffer", 0}, {"byteOffset", bytes.size()}, {"byteLength", data.size()}};
    if (stride > 0) view["byteStride"] = stride;
    bytes.append(data);
    return add("bufferViews", std::move(view));
}

int GltfFile::addAccessor(int view, int componentType, const std::string& type, std::size_t count, std::size_t byteOffset,
                          bool normalized) {
    Json a{{"bufferView", view}, {"componentType", componentType}, {"type", type}, {"count", count}};
    if (byteOffset > 0) a["byteOffset"] = byteOffset;
    if (normalized) a["normalized"] = true;
    return add("accessors", std::move(a));
}

int GltfFile::addFloats(const std::vector<float>& values, int components) {
    std::string data(values.size() * sizeof(float), '\0');
    std::memcpy(data.data(), values.data(), data.size());
    // `components` must not be 0. Values that do not fill a last element are left out of the
    // count: 7 values in threes make 2 elements.
    const std::size_t count = values.size() / static_cast<std::size_t>(components);
    const int accessor = addAccessor(addView(data), floatComponent, typeOf(components), count);
    Json min = Json::array();
    Json max = Json::array();
    for (int c = 0; c < components; ++c) {
        float lo = std::numeric_limits<float>::max();
        float hi = std::numeric_limits<float>::lowest();
        for (std::size_t e = 0; e < count; ++e) {
            // Elements lie one after another, so axis c of element e is at e * components + c: the
            // y of element 2 in a VEC3 list is values[7].
            lo = std::min(lo, values[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)]);
            hi = std::max(hi, values[e * static_cast<std::size_t>(components) + static_cast<std::size_t>(c)]);
        }
        min.push_back(lo);
        max.push_back(hi);
    }
    // Without elements, lo and hi still hold their starting limits, which are no bounds of
    // anything, so both keys stay out.
    if (count > 0) {
        json["accessors"][accessor]["min"] = min;
        json["accessors"][accessor]["max"] = max;
    }
    return accessor;
}

int GltfFile::addIntegers(const std::vector<std::uint32_t>& values, int componentType, int components, bool normalized) {
    // Only the low `size` bytes of each value are written, low byte first: 0x1234 as an
    // unsignedShort gives 34 12, and 65536 would give 0.
    const std::size_t size = bytesOf(componentType);
    std::string data;
    for (const std::uint32_t v : values)
        for (std::size_t b = 0; b < size; ++b) data += static_cast<char>((v >> (8 * b)) & 0xff);
    return addAccessor(addView(data), componentType, typeOf(components),
                       values.size() / static_cast<std::size_t>(components), 0, normalized);
}

std::string GltfFile::glb() const {
    Json doc = json;
    if (!bytes.empty()) doc["buffers"] = Json::array({{{"byteLength", bytes.size()}}});
    std::string text = doc.dump();
    // Chunks must end on a 4-byte boundary. The text is filled with spaces, which a JSON parser
    // skips, and the binary with zeros, which the buffer's "byteLength" above does not count.
    padTo4(text, ' ');
    std::string bin = bytes;
    padTo4(bin, '\0');
    std::string out = "glTF";
    putLittle32(out, 2);
    // The total is the 12-byte file header, plus 8 bytes of chunk header and the padded content
    // for each chunk: 100 bytes of text and 40 of binary give 12 + 8 + 100 + 8 + 40 = 168. With an
    // empty buffer there is no binary chunk, and its header is not counted either.
    putLittle32(out, static_cast<std::uint32_t>(12 + 8 + text.size() + (bin.empty() ? 0 : 8 + bin.size())));
    putLittle32(out, static_cast<std::uint32_t>(text.size()));
    putLittle32(out, 0x4E4F534A);
    out += text;
    if (!bin.empty()) {
        putLittle32(out, static_cast<std::uint32_t>(bin.size()));
        putLittle32(out, 0x004E4942);
        out += bin;
    }
    return out;
}

std::string GltfFile::gltf(const std::string& bufferUri) const {
    Json doc = json;
    if (!bytes.empty()) doc["buffers"] = Json::array({{{"byteLength", bytes.size()}, {"uri", bufferUri}}});
    return doc.dump(1);
}

GltfFile squareModel() {
    GltfFile f;
    const int positions = f.addFloats({-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0}, 3);
    const int normals = f.addFloats({0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1}, 3);
    const int uvs = f.addFloats({0, 1, 1, 1, 1, 0, 0, 0}, 2);
    const int colors = f.addFloats({1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1}, 4);
    // Both triangles run counter-clockwise seen from +z, the side the normals point to, so the
    // front face and the lighting agree.
    const int indices = f.addIntegers({0, 1, 2, 0, 2, 3}, unsignedShort);
    const int material = f.add("materials", {{"name", "paint"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.4, 0.6, 1.0}}}}});
    const int mesh = f.add("meshes", {{"name", "square"},
                                      {"primitives",
                                       {{{"attributes", {{"POSITION", positions}, {"NORMAL", normals}, {"TEXCOORD_0", uvs}, {"COLOR_0", colors}}},
                                         {"indices", indices},
                                         {"material", material}}}}});
    const int node = f.add("nodes", {{"name", "square"}, {"mesh", mesh}});
    f.add("scenes", {{"nodes", {node}}});
    f.json["scene"] = 0;
    return f;
}

}  // namespace gltf_writer
