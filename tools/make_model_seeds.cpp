// make_model_seeds OUT_DIR: writes the model fuzzer's seed corpus (fuzz/model_fuzz.cpp) into
// OUT_DIR, small valid models that between them hold every form the model reader takes: .glb
// and .gltf, each index type and none, strips and fans, interleaved and normalized attributes,
// embedded and separate PNG textures, a tree of nodes with matrices and translation, rotation
// and scale, every alpha mode, double-sided and unlit materials, and an optional extension that
// is ignored. Run by hand after the reader learns a new form:
//
//   cmake --build build -j 6 --target make_model_seeds && ./build/make_model_seeds fuzz/corpus/model
//
// A seed is the model's bytes; the files it names follow, each after a line "--- <path>".
// The same program always writes the same bytes. Exit 0 once every file is written, 1 otherwise.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/backends/desktop/png_image.h"
#include "tools/gltf_writer.h"

namespace {

namespace fs = std::filesystem;
using gltf_writer::GltfFile;
using gltf_writer::Json;

// A 4 x 4 picture of four colours, as PNG bytes (written through a file of the output folder).
std::string picture(const fs::path& folder) {
    engine::RgbaImage image;
    image.width = 4;
    image.height = 4;
    for (int i = 0; i < 16; ++i) {
        const bool right = i % 4 >= 2, low = i / 4 >= 2;
        image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(right ? 255 : 0), static_cast<std::uint8_t>(low ? 255 : 0),
                                                 128, 255});
    }
    const fs::path file = folder / "picture.png.tmp";
    std::string error;
    if (!engine::writePng(file, image, error)) return {};
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    in.close();
    fs::remove(file);
    return bytes.str();
}

std::string section(const std::string& path, const std::string& bytes) { return "\n--- " + path + "\n" + bytes; }

GltfFile textured(const std::string& png, bool embedded) {
    GltfFile f = gltf_writer::squareModel();
    Json image = embedded ? Json{{"bufferView", f.addView(png)}, {"mimeType", "image/png"}} : Json{{"uri", "textures/picture.png"}};
    f.add("images", image);
    f.add("textures", {{"source", 0}});
    f.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    return f;
}

// Every index type and none, a strip and a fan, interleaved positions and normals, normalized
// byte colours and short texture coordinates.
GltfFile shapes() {
    GltfFile f;
    const float interleaved[] = {0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1};
    std::string data(sizeof interleaved, '\0');
    std::memcpy(data.data(), interleaved, data.size());
    const int view = f.addView(data, 24);
    const int positions = f.addAccessor(view, gltf_writer::floatComponent, "VEC3", 4);
    f.json["accessors"][positions]["min"] = {0, 0, 0};
    f.json["accessors"][positions]["max"] = {1, 1, 0};
    const int normals = f.addAccessor(view, gltf_writer::floatComponent, "VEC3", 4, 12);
    const int colors = f.addIntegers({255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}, gltf_writer::unsignedByte, 4, true);
    const int uvs = f.addIntegers({0, 0, 65535, 0, 65535, 65535, 0, 65535}, gltf_writer::unsignedShort, 2, true);
    const Json attributes{{"POSITION", positions}, {"NORMAL", normals}, {"COLOR_0", colors}, {"TEXCOORD_0", uvs}};
    Json primitives = Json::array();
    primitives.push_back({{"attributes", attributes}, {"indices", f.addIntegers({0, 1, 2, 0, 2, 3}, gltf_writer::unsignedByte)}});
    primitives.push_back({{"attributes", attributes}, {"indices", f.addIntegers({0, 1, 2, 0, 2, 3}, gltf_writer::unsignedInt)}});
    primitives.push_back({{"attributes", attributes}, {"mode", 5}, {"indices", f.addIntegers({0, 1, 3, 2}, gltf_writer::unsignedShort)}});
    primitives.push_back({{"attributes", attributes}, {"mode", 6}});
    primitives.push_back({{"attributes", {{"POSITION", positions}}}, {"mode", 4}, {"indices", f.addIntegers({2, 1, 0}, gltf_writer::unsignedByte)}});
    f.add("meshes", {{"primitives", primitives}});
    f.add("nodes", {{"mesh", 0}});
    return f;
}

// A tree of nodes, three deep, placed both ways, and a material of each alpha mode.
GltfFile tree() {
    GltfFile f = gltf_writer::squareModel();
    f.add("materials", {{"alphaMode", "MASK"}, {"alphaCutoff", 0.25}});
    f.add("materials", {{"alphaMode", "BLEND"}, {"doubleSided", true}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}});
    f.add("materials", {{"extensions", {{"KHR_materials_unlit", Json::object()}}}});
    f.json["extensionsUsed"] = {"KHR_materials_unlit", "KHR_materials_sheen"};
    const Json primitive = f.json["meshes"][0]["primitives"][0];
    for (int m = 1; m <= 3; ++m) {
        Json other = primitive;
        other["material"] = m;
        f.json["meshes"][0]["primitives"].push_back(other);
    }
    const int leaf = f.add("nodes", {{"name", "leaf"}, {"mesh", 0}, {"matrix", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}}});
    const int middle = f.add("nodes", {{"name", "middle"}, {"mesh", 0}, {"rotation", {0, 0.7071068, 0, 0.7071068}},
                                       {"scale", {1, 3, 1}}, {"children", {leaf}}});
    f.json["nodes"][0]["translation"] = {0, 1, 0};
    f.json["nodes"][0]["children"] = {middle};
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_model_seeds OUT_DIR\n");
        return 2;
    }
    const fs::path folder = argv[1];
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string png = picture(folder);
    if (png.empty()) {
        std::fprintf(stderr, "make_model_seeds: cannot make the texture picture\n");
        return 1;
    }
    const GltfFile square = gltf_writer::squareModel();
    const GltfFile separate = textured(png, false);
    const std::pair<const char*, std::string> seeds[] = {
        {"square.glb", square.glb()},
        {"square.gltf", square.gltf("square.bin") + section("models/square.bin", square.bytes)},
        {"textured.glb", textured(png, true).glb()},
        {"textured.gltf", separate.gltf("buffers/textured.bin") + section("models/buffers/textured.bin", separate.bytes) +
                              section("models/textures/picture.png", png)},
        {"shapes.glb", shapes().glb()},
        {"tree.glb", tree().glb()},
    };
    for (const auto& [name, bytes] : seeds) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_model_seeds: cannot write %s\n", (folder / name).string().c_str());
            return 1;
        }
        std::printf("%s\n", (folder / name).string().c_str());
    }
    return 0;
}
