// Reading glTF models: every attribute and index form the reader takes, node transforms, the
// materials' look, a .gltf with its files beside it, and what a model's URIs may name.
#include "package/model_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "model_fixture.h"
#include "support/vector_checks.h"

namespace package {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using gltf_writer::Json;
using testing_support::expectNear;

// Builds small glTF models in memory or in a temporary folder, runs them through the reader and
// compares the results with numbers worked out by hand. The helpers start from the square model
// and change one part of its JSON, so a failing case points at that part. Expected positions,
// normals and triangles are written in the file's axes and converted by inEngine and turnedOver,
// while bounds are written in the engine's axes. This helper follows read.model unchecked, so it
// needs a reading that gave a model, and the reference it returns lives no longer than that model.
const engine::ModelPrimitive& firstPrimitive(const ModelRead& read) { return read.model->meshes.at(0).primitives.at(0); }

// The file's numbers in the engine's axes: glTF's x points the other way, so x is negated, and
// each triangle, turned over by that mirror, lists its corners the other way round.
Vec3 inEngine(Vec3 file) { return {-file.x, file.y, file.z}; }
std::vector<std::uint32_t> turnedOver(std::vector<std::uint32_t> triangles) {
    // {0, 1, 2, 0, 2, 3} becomes {0, 2, 1, 0, 3, 2}. The bound i + 2 keeps the swap inside the
    // list, so an empty list comes back empty and one or two leftover indices stay as they are.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) std::swap(triangles[i + 1], triangles[i + 2]);
    return triangles;
}

// The small tolerance is for channels that come from integers, such as byte 51, where 51 / 255
// need not give exactly the float written as 0.2.
void expectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(ModelReader, TheSquareReadsTheSameAsGlbAndAsGltf) {
    for (const bool binary : {true, false}) {
        SCOPED_TRACE(binary ? "glb" : "gltf");
        const ModelRead read = binary ? readGlb(gltf_writer::squareModel()) : readGltf(gltf_writer::squareModel());
        // A failed reading may have no listed problems, so the message takes the first problem
        // when there is one and fileProblem otherwise.
        ASSERT_TRUE(read.model) << (read.problems.empty() ? read.fileProblem : read.problems[0].line());
        EXPECT_TRUE(read.problems.empty());
        EXPECT_TRUE(read.warnings.empty());
        EXPECT_EQ(read.model->source, binary ? "models/m.glb" : "models/m.gltf");
        const engine::ModelPrimitive& p = firstPrimitive(read);
        ASSERT_EQ(p.positions.size(), 4u);
        // The corner (0.5, 0.5, 0) is expected at (-0.5, 0.5, 0). The tolerance is zero because
        // negating a float is exact.
        expectNear(p.positions[2], inEngine({0.5f, 0.5f, 0.0f}), 0.0f);
        expectNear(p.normals[3], inEngine({0.0f, 0.0f, 1.0f}), 0.0f);
        EXPECT_EQ(p.texCoords[1], Vec2(1.0f, 1.0f));
        expectColor(p.colors[1], {0.0f, 1.0f, 0.0f, 1.0f});
        EXPECT_EQ(p.indices, turnedOver({0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(p.material, 0);
        ASSERT_EQ(read.model->materials.size(), 1u);
        expectColor(read.model->materials[0].baseColor, {0.2f, 0.4f, 0.6f, 1.0f});
        ASSERT_EQ(read.model->nodes.size(), 1u);
        EXPECT_EQ(read.model->nodes[0].mesh, 0);
        // The square reaches equally far to both sides in x, so the mirror leaves its bounds as
        // they were. For a lopsided model the smallest and largest x would change places as well
        // as signs.
        expectNear(read.model->bounds.min, {-0.5f, -0.5f, 0.0f}, 0.0f);
        expectNear(read.model->bounds.max, {0.5f, 0.5f, 0.0f}, 0.0f);
        EXPECT_EQ(read.model->triangleCount(), 2u);
    }
}

// The square's primitive with its indices replaced: `values` of `componentType` (0: none) drawn
// in `mode`.
GltfFile squareDrawnAs(int componentType, const std::vector<std::uint32_t>& values, int mode) {
    GltfFile f = gltf_writer::squareModel();
    Json& primitive = f.json["meshes"][0]["primitives"][0];
    primitive["mode"] = mode;
    // Without an indices accessor the vertices are drawn in the order they are stored, as if the
    // indices were 0, 1, 2, 3; `values` is then ignored.
    if (componentType == 0) primitive.erase("indices");
    else primitive["indices"] = f.addIntegers(values, componentType);
    return f;
}

TEST(ModelReader, EveryIndexFormGivesATriangleList) {
    using gltf_writer::unsignedByte, gltf_writer::unsignedShort, gltf_writer::unsignedInt;
    // `indices` is what the file stores; `triangles` is the list it stands for in the file's own
    // winding, before turnedOver is applied.
    struct Case {
        const char* what;
        int componentType;
        std::vector<std::uint32_t> indices;
        int mode;
        std::vector<std::uint32_t> triangles;
    };
    // Four indices give two triangles in a strip and in a fan. The strip {0, 1, 3, 2} holds (0, 1,
    // 3) and (1, 3, 2), the second becoming (3, 1, 2) after its swap. The fan {3, 0, 1, 2} keeps 3
    // as the first corner of both: (3, 0, 1) and (3, 1, 2).
    const Case cases[] = {
        {"unsigned bytes", unsignedByte, {0, 1, 2, 0, 2, 3}, 4, {0, 1, 2, 0, 2, 3}},
        {"unsigned shorts", unsignedShort, {3, 2, 0, 2, 1, 0}, 4, {3, 2, 0, 2, 1, 0}},
        {"unsigned ints", unsignedInt, {0, 1, 2, 0, 2, 3}, 4, {0, 1, 2, 0, 2, 3}},
        // A strip keeps its winding: every second triangle swaps its first two corners.
        {"a strip of indices", unsignedShort, {0, 1, 3, 2}, 5, {0, 1, 3, 3, 1, 2}},
        {"a strip of the vertices in order", 0, {}, 5, {0, 1, 2, 2, 1, 3}},
        {"a fan of the vertices in order", 0, {}, 6, {0, 1, 2, 0, 2, 3}},
        {"a fan of indices", unsignedByte, {3, 0, 1, 2}, 6, {3, 0, 1, 3, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModelRead read = readGlb(squareDrawnAs(c.componentType, c.indices, c.mode));
        // The message is built just when the assertion fails, so problems.at(0) is not reached
        // after a good reading, when the list may be empty.
        ASSERT_TRUE(read.model) << read.problems.at(0).line();
        EXPECT_EQ(firstPrimitive(read).indices, turnedOver(c.triangles));
    }
}

// The square with its attribute `name` replaced by the accessor `make` adds.
GltfFile squareWith(const char* name, const std::function<int(GltfFile&)>& make) {
    GltfFile f = gltf_writer::squareModel();
    // The right side of the assignment runs first, so the new accessor is in the file before the
    // attribute is pointed at its index. `make` has to supply four elements, one for each vertex
    // of the square, since a primitive's attributes must agree in count.
    f.json["meshes"][0]["primitives"][0]["attributes"][name] = make(f);
    return f;
}

TEST(ModelReader, AttributesOfEveryFormReadAsTheirNumbers) {
    using gltf_writer::unsignedByte, gltf_writer::unsignedShort;
    struct Case {
        const char* what;
        GltfFile model;
        std::function<void(const engine::ModelPrimitive&)> check;
    };
    // A normalized integer stands for its value divided by the largest of its type: byte 51 is 51
    // / 255 = 0.2 and short 65535 is 1. The numbers run vertex by vertex, so with four components
    // colors[1] is the second group, {0, 51, 0, 255}. Colours stored with three components get
    // alpha 1.
    const Case cases[] = {
        {"colours of normalized bytes, with alpha",
         squareWith("COLOR_0", [](GltfFile& f) { return f.addIntegers({255, 0, 0, 255, 0, 51, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0}, unsignedByte, 4, true); }),
         [](const engine::ModelPrimitive& p) {
             expectColor(p.colors[1], {0.0f, 0.2f, 0.0f, 1.0f});
             expectColor(p.colors[3], {1.0f, 1.0f, 1.0f, 0.0f});
         }},
        {"colours of normalized shorts, without alpha",
         squareWith("COLOR_0", [](GltfFile& f) { return f.addIntegers({65535, 0, 0, 0, 65535, 0, 0, 0, 65535, 0, 0, 0}, unsignedShort, 3, true); }),
         [](const engine::ModelPrimitive& p) { expectColor(p.colors[2], {0.0f, 0.0f, 1.0f, 1.0f}); }},
        {"colours of floats, without alpha",
         squareWith("COLOR_0", [](GltfFile& f) { return f.addFloats({0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f, 0.25f, 0.25f, 0.25f}, 3); }),
         [](const engine::ModelPrimitive& p) { expectColor(p.colors[3], {0.25f, 0.25f, 0.25f, 1.0f}); }},
        {"texture coordinates of normalized bytes",
         squareWith("TEXCOORD_0", [](GltfFile& f) { return f.addIntegers({0, 255, 255, 255, 255, 0, 0, 0}, unsignedByte, 2, true); }),
         [](const engine::ModelPrimitive& p) { EXPECT_EQ(p.texCoords[0], Vec2(0.0f, 1.0f)); }},
        {"texture coordinates of normalized shorts",
         squareWith("TEXCOORD_0", [](GltfFile& f) { return f.addIntegers({0, 65535, 65535, 65535, 65535, 0, 0, 0}, unsignedShort, 2, true); }),
         [](const engine::ModelPrimitive& p) { EXPECT_EQ(p.texCoords[1], Vec2(1.0f, 1.0f)); }},
        {"positions and normals interleaved in one view",
         [] {
             GltfFile f = gltf_writer::squareModel();
             // Six floats a vertex, position then normal. The normals change from z to y halfway,
             // and stepping by 12 bytes instead of 24 would show: normal 1 would be read as (1,
             // -1, 0), which is the second position.
             const float both[] = {-1, -1, 0, 0, 0, 1, 1, -1, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, -1, 1, 0, 0, 1, 0};
             // The stride is 24 bytes, six floats of 4 bytes. Both accessors share this view:
             // positions begin at byte 0 and normals at byte 12, after the three position floats.
             const int view = f.addView(std::string(reinterpret_cast<const char*>(both), sizeof both), 24);
             Json& attributes = f.json["meshes"][0]["primitives"][0]["attributes"];
             attributes["POSITION"] = f.addAccessor(view, gltf_writer::floatComponent, "VEC3", 4);
             attributes["NORMAL"] = f.addAccessor(view, gltf_writer::floatComponent, "VEC3", 4, 12);
             return f;
         }(),
         [](const engine::ModelPrimitive& p) {
             expectNear(p.positions[2], inEngine({1.0f, 1.0f, 0.0f}), 0.0f);
             expectNear(p.normals[2], inEngine({0.0f, 1.0f, 0.0f}), 0.0f);
             expectNear(p.normals[1], inEngine({0.0f, 0.0f, 1.0f}), 0.0f);
         }},
        {"no normals, colours or texture coordinates",
         [] {
             GltfFile f = gltf_writer::squareModel();
             Json& attributes = f.json["meshes"][0]["primitives"][0]["attributes"];
             // Attributes the file leaves out must come back as empty arrays, not filled with
             // defaults, so code that uses a primitive cannot assume they are as long as
             // positions.
             for (const char* name : {"NORMAL", "COLOR_0", "TEXCOORD_0"}) attributes.erase(name);
             return f;
         }(),
         [](const engine::ModelPrimitive& p) {
             EXPECT_EQ(p.positions.size(), 4u);
             EXPECT_TRUE(p.normals.empty());
             EXPECT_TRUE(p.colors.empty());
             EXPECT_TRUE(p.texCoords.empty());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ModelRead read = readGlb(c.model);
        ASSERT_TRUE(read.model) << read.problems.at(0).line();
        c.check(firstPrimitive(read));
    }
}

TEST(ModelReader, NodesComposeTheirTransformsAndComeParentsFirst) {
    GltfFile f = gltf_writer::squareModel();
    Json& root = f.json["nodes"][0];
    root["name"] = "root";
    root["translation"] = {0, 1, 0};
    // In the file the order is root 0, leaf 1, middle 2, elsewhere 3, with leaf under middle and
    // middle under root. The reader has to reorder them, and the parent indices checked below
    // count in the new order, where middle is 1 and leaf is 2.
    root["children"] = {2};
    // glTF lists a matrix column by column, so the last four numbers hold the translation (1, 2,
    // 3) and the diagonal scales by 2.
    f.add("nodes", {{"name", "leaf"}, {"mesh", 0}, {"matrix", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1}}});
    // The rotation is a quaternion in x, y, z, w order: a quarter turn about y, taking (x, y, z)
    // to (z, y, -x). The scale acts before the turn. Its rounded digits are why the checks below
    // allow 1e-5.
    f.add("nodes", {{"name", "middle"}, {"rotation", {0, 0.7071068, 0, 0.7071068}}, {"scale", {1, 3, 1}}, {"children", {1}}});
    f.add("nodes", {{"name", "elsewhere"}, {"mesh", 0}});  // in no scene: not drawn
    const ModelRead read = readGlb(f);
    ASSERT_TRUE(read.model) << read.problems.at(0).line();
    const std::vector<engine::ModelNode>& nodes = read.model->nodes;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].name, "root");
    EXPECT_EQ(nodes[1].name, "middle");
    EXPECT_EQ(nodes[2].name, "leaf");
    EXPECT_EQ(nodes[0].parent, -1);
    EXPECT_EQ(nodes[1].parent, 0);
    EXPECT_EQ(nodes[2].parent, 1);
    // The middle node draws nothing, yet it is kept because leaf's transform passes through it.
    EXPECT_EQ(nodes[1].mesh, -1);
    // The leaf's origin: matrix (1, 2, 3), scale (1, 6, 3), a quarter turn about y (3, 6, -1),
    // translation (3, 7, -1), all in the file's axes; x 3 there is x -3 in the engine's.
    expectNear(Vec3(nodes[2].model * glm::vec4(0, 0, 0, 1)), inEngine({3.0f, 7.0f, -1.0f}), 1e-5f);
    // The square (x and y from -0.5 to 0.5) seen the same way: x 3, y 4..10, z -2..0 in the
    // file's axes.
    expectNear(nodes[2].bounds.min, {-3.0f, 4.0f, -2.0f}, 1e-5f);
    // Traced through the chain: the matrix takes x to 0..2, y to 1..3 and z to 3; the scale makes
    // y 3..9; the turn puts x at 3 and z at -2..0; root's translation makes y 4..10.
    expectNear(nodes[2].bounds.max, {-3.0f, 10.0f, 0.0f}, 1e-5f);
    // The model's bounds join both drawn squares: root's own, at x -0.5..0.5, y 0.5..1.5 and z 0,
    // and leaf's. The smallest y and the largest x come from root, the smallest x and z from leaf.
    expectNear(read.model->bounds.min, {-3.0f, 0.5f, -2.0f}, 1e-5f);
    expectNear(read.model->bounds.max, {0.5f, 10.0f, 0.0f}, 1e-5f);

    // Without scenes, every node without a parent is drawn.
    f.json.erase("scenes");
    // The default scene's index goes too, as it would otherwise point into the list just removed.
    f.json.erase("scene");
    const ModelRead unsorted = readGlb(f);
    ASSERT_TRUE(unsorted.model) << unsorted.problems.at(0).line();
    // The fourth node is elsewhere, now a root of its own. The middle and leaf nodes have parents,
    // so they are reached through root and must not be listed a second time.
    ASSERT_EQ(unsorted.model->nodes.size(), 4u);
    EXPECT_EQ(unsorted.model->nodes[3].name, "elsewhere");
}

TEST(ModelReader, MaterialsKeepTheirColourTextureAlphaAndSides) {
    const std::string png = pngBytes(3, 2);
    GltfFile f = texturedSquare(png);
    // The three materials added here become 1, 2 and 3 after the square's own. This test points no
    // primitive at them, yet they must be read and keep the file's order, because primitives name
    // a material by its index.
    f.add("materials", {{"alphaMode", "MASK"}, {"alphaCutoff", 0.25}});
    f.add("materials", {{"alphaMode", "BLEND"}, {"doubleSided", true}, {"pbrMetallicRoughness", {{"baseColorFactor", {1, 1, 1, 0.5}}}}});
    f.add("materials", {{"extensions", {{"KHR_materials_unlit", Json::object()}}}});
    // The unlit extension is declared as used, and the empty warnings list below shows that the
    // reader counts it among those it reads.
    f.json["extensionsUsed"] = {"KHR_materials_unlit"};
    const ModelRead read = readGlb(f);
    ASSERT_TRUE(read.model) << read.problems.at(0).line();
    EXPECT_TRUE(read.warnings.empty());
    const std::vector<engine::ModelMaterial>& m = read.model->materials;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].alphaMode, engine::AlphaMode::opaque);
    EXPECT_FALSE(m[0].doubleSided);
    EXPECT_FALSE(m[0].unlit);
    ASSERT_EQ(m[0].baseColorTexture, 0);
    ASSERT_EQ(read.model->textures.size(), 1u);
    // Width and height differ, so a reader that mixed them up would fail here.
    EXPECT_EQ(read.model->textures[0].width, 3);
    EXPECT_EQ(read.model->textures[0].height, 2);
    // The model keeps the picture's encoded PNG bytes unchanged, not decoded pixels.
    EXPECT_EQ(std::string(read.model->textures[0].png.begin(), read.model->textures[0].png.end()), png);
    EXPECT_EQ(m[1].alphaMode, engine::AlphaMode::mask);
    EXPECT_FLOAT_EQ(m[1].alphaCutoff, 0.25f);
    // -1 stands for no texture, since 0 is a valid index.
    EXPECT_EQ(m[1].baseColorTexture, -1);
    EXPECT_EQ(m[2].alphaMode, engine::AlphaMode::blend);
    EXPECT_TRUE(m[2].doubleSided);
    EXPECT_FLOAT_EQ(m[2].baseColor.a, 0.5f);
    EXPECT_TRUE(m[3].unlit);
}

TEST(ModelReader, AGltfReadsTheBufferAndPictureFilesBesideIt) {
    testing_support::TempDir package;
    const std::string png = pngBytes(5, 7);
    GltfFile f = gltf_writer::squareModel();
    f.add("images", {{"uri", "pictures/a%20b.png"}});
    f.add("textures", {{"source", 0}});
    f.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", 0}};
    for (const char* folder : {"models/parts", "models/pictures"}) std::filesystem::create_directories(package.path() / folder);
    // The URIs are taken from the model's own folder, models: "parts/./hill.bin" leads to
    // models/parts/hill.bin, and "pictures/a%20b.png" to "models/pictures/a b.png" once %20 is
    // decoded to a space.
    testing_support::writeFile(package.path() / "models/hill.gltf", f.gltf("parts/./hill.bin"));
    testing_support::writeFile(package.path() / "models/parts/hill.bin", f.bytes);
    testing_support::writeFile(package.path() / "models/pictures/a b.png", png);
    const ModelRead read = readModel(FolderModelFiles(package.path()), "models/hill.gltf");
    ASSERT_TRUE(read.model) << (read.problems.empty() ? read.fileProblem : read.problems[0].line());
    // The same square read from memory as a .glb gives the expected positions, so the outside
    // buffer must yield identical numbers.
    EXPECT_EQ(firstPrimitive(read).positions, firstPrimitive(readGlb(gltf_writer::squareModel())).positions);
    ASSERT_EQ(read.model->textures.size(), 1u);
    EXPECT_EQ(read.model->textures[0].width, 5);
    EXPECT_EQ(read.model->textures[0].height, 7);
}

TEST(ModelReader, AnOptionalExtensionItDoesNotReadIsAWarning) {
    GltfFile f = gltf_writer::squareModel();
    // The first extension is one the reader knows, so the single warning has to point at entry 1,
    // counted from 0. Being listed as used, not as required, is what lets the model still be read.
    f.json["extensionsUsed"] = {"KHR_materials_unlit", "KHR_materials_sheen"};
    const ModelRead read = readGlb(f);
    EXPECT_TRUE(read.model);
    EXPECT_EQ(read.warnings, (Problems{{"models/m.glb", "/extensionsUsed/1",
                                        "extension 'KHR_materials_sheen' is not read; the model is drawn without it"}}));
}

TEST(ModelUri, NamesOnlyFilesInsideThePackage) {
    struct Case {
        const char* uri;
        const char* path;  // "" when refused
        const char* why;
    };
    // Escapes are decoded before the path is judged, so %2e%2e is refused as '..' and %2f as a
    // leading slash. A '..' is refused whether it comes first or after another folder. A drive
    // letter such as C: has the form of a URI scheme and is refused as an address, while data: has
    // a reason of its own.
    const Case cases[] = {
        {"hill.bin", "models/hill.bin", ""},
        {"./parts//hill.bin", "models/parts/hill.bin", ""},
        {"a%20b+c.bin", "models/a b c.bin", ""},  // decoded as the glTF library decodes it
        {"../hill.bin", "", "leaves the package folder ('..')"},
        {"%2e%2e/hill.bin", "", "leaves the package folder ('..')"},
        {"parts/../../hill.bin", "", "leaves the package folder ('..')"},
        {"/etc/passwd", "", "is not a relative path inside the package"},
        {"%2fetc/passwd", "", "is not a relative path inside the package"},
        {"parts\\hill.bin", "", "is not a relative path inside the package"},
        {"hill%00.bin", "", "is not a relative path inside the package"},
        {"", "", "is not a relative path inside the package"},
        {".", "", "is not a relative path inside the package"},
        {"https://example.org/hill.bin", "", "is an address; a model names files of its own package"},
        {"file:///etc/passwd", "", "is an address; a model names files of its own package"},
        {"C:hill.bin", "", "is an address; a model names files of its own package"},
        {"data:application/octet-stream;base64,AAAA", "", "is a data: URI; a model's bytes are in its .glb or in files of its package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uri);
        std::string why;
        const std::optional<std::string> path = resolveModelUri("models/m.gltf", c.uri, why);
        // A refused URI gives no path, which value_or turns into the empty string of the table.
        // The reason is compared just for refusals, so an accepted URI says nothing about what
        // `why` holds.
        EXPECT_EQ(path.value_or(""), c.path);
        EXPECT_EQ(path ? "" : why, c.why);
    }
}

}  // namespace
}  // namespace package
