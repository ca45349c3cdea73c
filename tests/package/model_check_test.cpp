// The check of a package's models: a package whose scene shows a model passes, and every broken
// model of one table is refused with its problem line (file, JSON pointer, message), without
// crashing the check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "model_fixture.h"
#include "package_folder.h"

namespace package {
namespace {

using gltf_writer::Json;

// Breaks a valid square model in one way per case and looks for the problem that the package check
// reports. A case can change the model in memory before it is written, or the files on disk
// afterwards, which suits faults that the writer would not produce. Then check writes a package
// around the model and runs the check over it. Faults inside a model are reported in the model's
// file, with a pointer into its JSON; a model that can't be taken as the scene names it is
// reported in the scene's file.
const std::string scene = "scenes/EN.json";
const std::string glb = "models/m.glb";
const std::string gltf = "models/m.gltf";

class ModelCheck : public PackageFolderTest {
public:
    using PackageFolderTest::root;
    using PackageFolderTest::writeText;
    // Lets a case take the written file, change some bytes and write it again.
    [[nodiscard]] std::string readBack(const std::string& relative) const { return testing_support::readFile(root() / relative); }

    // A package of one scene whose object "Hill" shows the model at `model`, fitted with colliders.
    Problems check(const std::string& model = glb) {
        // Writes the manifest, strings and scene but no model, so the model files must be in place
        // before the call. A test may also name a model that doesn't exist.
        write("package.json", Json{{"name", "hills"}, {"version", "1"}, {"firstScene", "EN"}, {"languages", {"EN"}}, {"scenes", {"EN"}}});
        write("strings/EN.json", Json::object());
        write(scene, Json{{"language", "EN"},
                          {"objects",
                           {{{"name", "Hill"},
                             {"components", {{{"component", "ModelRenderer"}, {"model", model}, {"colliders", "fit"}}}}}}}});
        return readAndCheck();
    }

    void writeGlb(const GltfFile& f) { writeText(glb, f.glb()); }
    // The bytes go to models/m.bin whatever URI the JSON gives. A case can so name a buffer that
    // is missing or outside the package while the rest of the model stays whole.
    void writeGltf(const GltfFile& f, const std::string& bufferUri = "m.bin") {
        writeText(gltf, f.gltf(bufferUri));
        writeText("models/m.bin", f.bytes);
    }
};

TEST_F(ModelCheck, APackageShowingAModelPasses) {
    // The picture is a real PNG, so this pass covers a texture as well as the mesh. The .gltf
    // below covers a model whose bytes are in a second file.
    writeGlb(texturedSquare(pngBytes(2, 2)));
    EXPECT_EQ(check(), Problems{});
    writeGltf(gltf_writer::squareModel());
    EXPECT_EQ(check(gltf), Problems{});
}

// Where the square's pieces are: its accessors (positions, normals, texture coordinates,
// colours, indices) and the buffer views under them, in that order.
constexpr int positions = 0, normals = 1, indices = 4;

// Overwrites one 16-bit value in a view whose values lie side by side: element 5 is 10 bytes after
// the view's start. The view's byteOffset is added, an accessor's own offset is not. Nothing
// checks the range, so the element must exist.
void putShort(GltfFile& f, int view, std::size_t element, std::uint16_t value) {
    const std::size_t at = f.json["bufferViews"][view]["byteOffset"].get<std::size_t>() + element * 2;
    std::memcpy(f.bytes.data() + at, &value, 2);
}

// A chain of `depth` nodes under the square's node, the deepest showing the square.
void nestNodes(GltfFile& f, int depth) {
    // The square's own node counts as the first level, so a depth of 33 adds 32 nodes and the
    // deepest is node 32. The numbering relies on a model that has only node 0 at the start; each
    // parent names its child just before that child is appended.
    for (int i = 1; i < depth; ++i) {
        f.json["nodes"][i - 1]["children"] = {i};
        f.add("nodes", {{"mesh", 0}});
    }
}

// One row of the table. The form and the later step have defaults, so a row that only changes the
// model in memory can end after the expected problem.
struct Broken {
    const char* what;
    // May also replace the whole model, as the texture cases do with texturedSquare.
    std::function<void(GltfFile&)> breakIt;  // on the square before it is written
    // Must be among the problems found, with the same file, pointer and message; others may stand
    // beside it.
    Problem expected;
    // How the model is written, and what is done to the package's files after.
    enum class Form { glb, gltf } form = Form::glb;
    // Runs once the model is on disk. It is empty for most rows and must be tested before it is
    // called, since calling an empty std::function throws.
    std::function<void(ModelCheck&)> after = {};
};

TEST_F(ModelCheck, EachBrokenModelIsRefusedWithItsLine) {
    using Form = Broken::Form;
    // Where the scene written by check names its model: the first component of the first object.
    const std::string atModel = "/objects/0/components/0/model";
    const std::string primitive = "/meshes/0/primitives/0";
    // Each row should leave the rest of the model valid, so that the expected line can be put down
    // to the one fault. Where a count or size appears in a message, it comes from the square: 4
    // vertices, 6 indices and 204 bytes of buffer.
    const Broken cases[] = {
        // What is not drawn.
        {"a skin", [](GltfFile& f) { f.json["skins"] = {{{"joints", {0}}}}; }, {glb, "/skins", "skins are not drawn"}},
        {"a node's skin", [](GltfFile& f) { f.json["nodes"][0]["skin"] = 0; }, {glb, "/nodes/0/skin", "skins are not drawn"}},
        {"an animation", [](GltfFile& f) { f.json["animations"] = {{{"channels", Json::array()}, {"samplers", Json::array()}}}; },
         {glb, "/animations", "animations are not drawn"}},
        {"a camera", [](GltfFile& f) { f.json["cameras"] = {{{"type", "perspective"}, {"perspective", {{"yfov", 1}, {"znear", 0.1}}}}}; },
         {glb, "/cameras", "cameras are not drawn"}},
        {"a node's camera", [](GltfFile& f) { f.json["nodes"][0]["camera"] = 0; }, {glb, "/nodes/0/camera", "cameras are not drawn"}},
        {"lights", [](GltfFile& f) { f.json["extensions"]["KHR_lights_punctual"] = {{"lights", {{{"type", "point"}}}}}; },
         {glb, "/extensions/KHR_lights_punctual", "lights are not drawn"}},
        {"a node's light", [](GltfFile& f) { f.json["nodes"][0]["extensions"]["KHR_lights_punctual"] = {{"light", 0}}; },
         {glb, "/nodes/0/extensions/KHR_lights_punctual", "lights are not drawn"}},
        {"morph targets", [](GltfFile& f) { f.json["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", 1}}}; },
         {glb, "/meshes/0/primitives/0/targets", "morph targets are not drawn"}},
        {"a mesh's morph weights", [](GltfFile& f) { f.json["meshes"][0]["weights"] = {0.5}; },
         {glb, "/meshes/0/weights", "morph targets are not drawn"}},
        {"a node's morph weights", [](GltfFile& f) { f.json["nodes"][0]["weights"] = {0.5}; },
         {glb, "/nodes/0/weights", "morph targets are not drawn"}},
        {"a required extension it does not read", [](GltfFile& f) { f.json["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         {glb, "/extensionsRequired/0", "requires extension 'KHR_draco_mesh_compression', which is not read"}},
        {"points", [](GltfFile& f) { f.json["meshes"][0]["primitives"][0]["mode"] = 0; },
         {glb, primitive + "/mode", "points and lines are not drawn: a primitive is made of triangles"}},
        // The file and its container.
        {"glTF 1", [](GltfFile& f) { f.json["asset"]["version"] = "1.0"; },
         {glb, "/asset/version", "must give version \"2.0\": the model must be glTF 2.0"}},
        {"bytes after the .glb's end", [](GltfFile&) {}, {glb, "", "says it is 1360 bytes long but has 1364"}, Form::glb,
         [](ModelCheck& c) { c.writeText(glb, c.readBack(glb) + "junk"); }},
        {"a binary chunk longer than the file", [](GltfFile&) {},
         {glb, "", "has a binary chunk of 65536 bytes, which is not a whole number of 4-byte words inside the file"}, Form::glb,
         [](ModelCheck& c) {
             std::string bytes = c.readBack(glb);
             // A .glb starts with a 12-byte header, then the JSON chunk's length, its type, and
             // its text from byte 20. Adding that length gives the start of the binary chunk,
             // whose first 4 bytes are its own length. The two low bytes read here are enough for
             // a JSON chunk shorter than 65536 bytes. The casts keep a byte of 128 or more from
             // turning negative where char is signed.
             const std::size_t at = 20 + (static_cast<unsigned char>(bytes[12]) | static_cast<unsigned char>(bytes[13]) << 8);
             bytes[at] = 0;
             bytes[at + 1] = 0;
             // Lengths are little-endian, so the bytes 0, 0, 1 and the untouched high byte 0 make
             // 65536. That is a multiple of 4, so the chunk is wrong only because it runs past the
             // file's end.
             bytes[at + 2] = 1;
             c.writeText(glb, bytes);
         }},
        {"not JSON", [](GltfFile&) {}, {gltf, "", "is not valid JSON"}, Form::gltf, [](ModelCheck& c) { c.writeText(gltf, "{\"asset\": "); }},
        {"a zero byte in its JSON", [](GltfFile&) {}, {glb, "", "is not valid JSON: it holds a zero byte"}, Form::glb,
         [](ModelCheck& c) {
             std::string bytes = c.readBack(glb);
             // The first word is 12 characters long, so this replaces the space after it. The file
             // keeps its length and its chunk sizes stay right, which leaves the zero byte as the
             // only fault.
             bytes[bytes.find("ar-companion gltf_writer") + 12] = '\0';
             c.writeText(glb, bytes);
         }},
        {"JSON nested too deep", [](GltfFile& f) {
             Json deep = Json::array();
             // Wraps an empty array 130 times, giving 131 arrays, and the document's own object
             // makes 132 levels against a limit of 128. The extras member may hold any JSON in
             // glTF, so nothing but the depth is wrong.
             for (int i = 0; i < 130; ++i) deep = Json::array({deep});
             f.json["extras"] = deep;
         },
         {glb, "", "nests arrays and objects deeper than 128"}},
        // Buffers: what they name, and their sizes.
        {"a data: URI", [](GltfFile&) {},
         {gltf, "/buffers/0/uri", "buffer 'data:application/octet-stream;base64,AAAA' is a data: URI; a model's bytes are in its .glb or in files of its package"},
         Form::gltf, [](ModelCheck& c) { c.writeGltf(gltf_writer::squareModel(), "data:application/octet-stream;base64,AAAA"); }},
        {"a buffer outside the package", [](GltfFile&) {}, {gltf, "/buffers/0/uri", "buffer '../../m.bin' leaves the package folder ('..')"},
         Form::gltf, [](ModelCheck& c) { c.writeGltf(gltf_writer::squareModel(), "../../m.bin"); }},
        {"a buffer out by escaped dots", [](GltfFile&) {}, {gltf, "/buffers/0/uri", "buffer '%2e%2e/m.bin' leaves the package folder ('..')"},
         Form::gltf, [](ModelCheck& c) { c.writeGltf(gltf_writer::squareModel(), "%2e%2e/m.bin"); }},
        {"a buffer at an absolute path", [](GltfFile&) {}, {gltf, "/buffers/0/uri", "buffer '/etc/hosts' is not a relative path inside the package"},
         Form::gltf, [](ModelCheck& c) { c.writeGltf(gltf_writer::squareModel(), "/etc/hosts"); }},
        {"a buffer at an address", [](GltfFile&) {},
         {gltf, "/buffers/0/uri", "buffer 'https://example.org/m.bin' is an address; a model names files of its own package"}, Form::gltf,
         [](ModelCheck& c) { c.writeGltf(gltf_writer::squareModel(), "https://example.org/m.bin"); }},
        {"a missing buffer", [](GltfFile&) {}, {gltf, "/buffers/0/uri", "buffer 'gone.bin' is missing"}, Form::gltf,
         [](ModelCheck& c) { c.writeGltf(gltf_writer::squareModel(), "gone.bin"); }},
        {"a buffer of another length", [](GltfFile&) {}, {gltf, "/buffers/0/byteLength", "is 204 bytes, but buffer 'm.bin' has 208"},
         Form::gltf, [](ModelCheck& c) { c.writeText("models/m.bin", gltf_writer::squareModel().bytes + "more"); }},
        {"a model past its cap with its buffers", [](GltfFile&) {},
         {gltf, "/buffers/0/uri", "buffer 'big.bin' takes the model with its buffers past 4194304 bytes"}, Form::gltf,
         [](ModelCheck& c) {
             GltfFile f = gltf_writer::squareModel();
             // 4 << 20 is 4194304, exactly the cap. The buffer alone would still fit; together
             // with the JSON of the .gltf the model goes past it. The resize comes before the JSON
             // is written, so the model describes the longer buffer.
             f.bytes.resize(4u << 20, '\0');
             c.writeText(gltf, f.gltf("big.bin"));
             c.writeText("models/big.bin", f.bytes);
         }},
        // Views and accessors: every range inside what holds it.
        {"a buffer view past its buffer", [](GltfFile& f) { f.json["bufferViews"][indices]["byteLength"] = 1000; },
         {glb, "/bufferViews/4", "reaches past the end of buffer 0 (204 bytes)"}},
        // The glTF library takes a picture's bytes from its view while it parses: the view is
        // checked before.
        {"a picture's buffer view past its buffer",
         [](GltfFile& f) {
             // The 64 picture bytes follow the square's 204, which gives the 268 in the message.
             // Their view is number 5, after the square's views 0 to 4.
             f = texturedSquare(std::string(64, 'x'));
             f.json["bufferViews"][5]["byteLength"] = 100000;
         },
         {glb, "/bufferViews/5", "reaches past the end of buffer 0 (268 bytes)"}},
        {"a stride that is no stride", [](GltfFile& f) { f.json["bufferViews"][positions]["byteStride"] = 6; },
         {glb, "/bufferViews/0/byteStride", "must be a multiple of 4 from 4 to 252"}},
        {"an accessor past its buffer view", [](GltfFile& f) { f.json["accessors"][positions]["count"] = 5; },
         {glb, "/accessors/0", "reaches past the end of buffer view 0 (48 bytes)"}},
        {"an accessor past its view by its offset", [](GltfFile& f) { f.json["accessors"][normals]["byteOffset"] = 4; },
         {glb, "/accessors/1", "reaches past the end of buffer view 1 (48 bytes)"}},
        {"count times stride overflowing", [](GltfFile& f) { f.json["accessors"][positions]["count"] = 1ULL << 62; },
         {glb, "/accessors/0/count", "count 4611686018427387904 times stride 12 overflows"}},
        {"an index past the vertex count", [](GltfFile& f) { putShort(f, indices, 5, 9); },
         {glb, primitive + "/indices", "index 9 (element 5) is not below the vertex count 4"}},
        {"indices that are no whole triangles", [](GltfFile& f) { f.json["accessors"][indices]["count"] = 5; },
         {glb, primitive + "/indices", "has 5 elements, not a whole number of triangles"}},
        {"a sparse accessor",
         [](GltfFile& f) {
             // The sparse part names views that exist, so the refusal is for its being sparse and
             // not for a bad reference.
             f.json["accessors"][normals]["sparse"] = {{"count", 1},
                                                       {"indices", {{"bufferView", indices}, {"componentType", 5123}}},
                                                       {"values", {{"bufferView", normals}}}};
         },
         {glb, "/accessors/1/sparse", "sparse accessors are not read"}},
        {"an accessor of zeros", [](GltfFile& f) { f.json["accessors"][normals].erase("bufferView"); },
         {glb, "/accessors/1", "has no bufferView: an accessor of zeros is not read"}},
        {"positions of another type", [](GltfFile& f) { f.json["accessors"][positions]["type"] = "VEC4"; },
         {glb, primitive + "/attributes/POSITION", "must name a VEC3 accessor of floats"}},
        {"colours of integers that are not normalized", [](GltfFile& f) {
             // Twelve numbers in threes make 4 colours, one per vertex. The count and the shape
             // are therefore right, and only the missing normalization is wrong.
             f.json["meshes"][0]["primitives"][0]["attributes"]["COLOR_0"] = f.addIntegers({255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}, gltf_writer::unsignedByte, 3);
         },
         {glb, primitive + "/attributes/COLOR_0", "must name a VEC3 or VEC4 accessor of floats, or of normalized unsigned bytes or shorts"}},
        {"an attribute of another count", [](GltfFile& f) { f.json["accessors"][normals]["count"] = 3; },
         {glb, primitive + "/attributes/NORMAL", "has 3 elements; POSITION has 4"}},
        // The glTF library leaves out what it cannot read, and every later index would move.
        {"a primitive the library cannot read", [](GltfFile& f) { f.json["meshes"][0]["primitives"][0].erase("attributes"); },
         {glb, "/meshes/0/primitives", "holds an entry the glTF library cannot read (0 of 1 read)"}},
        {"a primitive without positions", [](GltfFile& f) { f.json["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
         {glb, primitive, "needs a POSITION attribute"}},
        // Materials and textures.
        {"an alpha mode of its own", [](GltfFile& f) { f.json["materials"][0]["alphaMode"] = "GLASS"; },
         {glb, "/materials/0/alphaMode", "must be OPAQUE, MASK or BLEND"}},
        {"a colour beyond 1", [](GltfFile& f) { f.json["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {2, 0, 0, 1}; },
         {glb, "/materials/0/pbrMetallicRoughness/baseColorFactor", "must be 4 numbers from 0 to 1 (r, g, b, a)"}},
        {"a material that is not there", [](GltfFile& f) { f.json["meshes"][0]["primitives"][0]["material"] = 7; },
         {glb, primitive + "/material", "must name a material of the model"}},
        {"a texture that is no PNG", [](GltfFile& f) { f = texturedSquare("\xff\xd8\xff\xe0 a JPEG, say, of some length"); },
         {glb, "/images/0", "is not a PNG picture"}},
        {"a texture past the pixel cap", [](GltfFile& f) { f = texturedSquare(pngBytes(5000, 1)); },
         {glb, "/images/0", "is 5000x1 pixels, more than the 4096x4096 a picture may have"}},
        {"a texture of another kind", [](GltfFile& f) {
             f = texturedSquare(pngBytes(2, 2));
             // The bytes are still a PNG; only the declared type is another.
             f.json["images"][0]["mimeType"] = "image/jpeg";
         },
         {glb, "/images/0/mimeType", "must be \"image/png\": a texture is a PNG picture"}},
        {"a texture in a data: URI", [](GltfFile& f) {
             f = texturedSquare(pngBytes(2, 2));
             // Replaces the whole image entry, so the picture has a URI and no longer a buffer
             // view as well.
             f.json["images"][0] = {{"uri", "data:image/png;base64,iVBORw0KGgo="}};
         },
         {glb, "/images/0/uri", "picture 'data:image/png;base64,iVBORw0KGgo=' is a data: URI; a model's bytes are in its .glb or in files of its package"}},
        {"a texture outside the package", [](GltfFile& f) {
             f = texturedSquare(pngBytes(2, 2));
             f.json["images"][0] = {{"uri", "../../../page.png"}};
         },
         {glb, "/images/0/uri", "picture '../../../page.png' leaves the package folder ('..')"}},
        {"texture coordinates of a second set", [](GltfFile& f) {
             f = texturedSquare(pngBytes(2, 2));
             // The material now asks for the second set of coordinates, since sets are numbered
             // from 0.
             f.json["materials"][0]["pbrMetallicRoughness"]["baseColorTexture"]["texCoord"] = 1;
         },
         {glb, "/materials/0/pbrMetallicRoughness/baseColorTexture/texCoord", "must be 0: only the first texture coordinates are read"}},
        // Nodes and scenes.
        {"a node with two parents", [](GltfFile& f) {
             f.add("nodes", {{"children", {0}}});
             f.add("nodes", {{"children", {0}}});
             // Nodes 1 and 2 are the roots and node 0 is left out of the list, so its second
             // parent is the only fault. The problem is reported at the later parent, node 2.
             f.json["scenes"][0]["nodes"] = {1, 2};
         },
         {glb, "/nodes/2/children/0", "names node 0, which is a child of node 1 already"}},
        {"a node that is its own child", [](GltfFile& f) { f.json["nodes"][0]["children"] = {0}; },
         {glb, "/nodes/0/children/0", "names the node itself"}},
        {"a loop of nodes", [](GltfFile& f) {
             f.add("nodes", {{"children", {2}}});
             f.add("nodes", {{"children", {1}}});
             // Nodes 1 and 2 are each other's child, so each has just one parent and the rule
             // against two parents doesn't catch them. The loop shows when the scene lists node 1
             // as a root. The pointer ends in 1 because that is the entry's place in the list.
             f.json["scenes"][0]["nodes"] = {0, 1};
         },
         {glb, "/scenes/0/nodes/1", "names node 1, a child of node 2: a scene lists root nodes"}},
        {"nodes nested too deep", [](GltfFile& f) { nestNodes(f, 33); }, {glb, "/nodes/32", "nests deeper than 32 nodes"}},
        {"too many nodes", [](GltfFile& f) {
             // With the square's own node this makes 4097, one more than allowed.
             for (int i = 0; i < 4096; ++i) f.add("nodes", Json::object());
         },
         {glb, "/nodes", "holds more than 4096 nodes"}},
        {"a node's mesh that is not there", [](GltfFile& f) { f.json["nodes"][0]["mesh"] = 3; }, {glb, "/nodes/0/mesh", "must name a mesh of the model"}},
        {"a rotation of zero length", [](GltfFile& f) { f.json["nodes"][0]["rotation"] = {0, 0, 0, 0}; },
         {glb, "/nodes/0/rotation", "must be a unit quaternion (x, y, z, w)"}},
        {"a matrix beside a translation", [](GltfFile& f) {
             // An identity matrix is valid by itself, as is the translation; only having both on
             // one node is refused.
             f.json["nodes"][0]["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
             f.json["nodes"][0]["translation"] = {1, 0, 0};
         },
         {glb, "/nodes/0/matrix", "a node gives a matrix or translation, rotation and scale, not both"}},
        {"a scale beyond a float", [](GltfFile& f) { f.json["nodes"][0]["scale"] = {1e300, 1, 1}; },
         {glb, "/nodes/0/scale", "holds a number beyond a float"}},
        {"a node placed past a float", [](GltfFile& f) {
             // Each number fits a float, whose largest value is about 3.4e38, so a check of single
             // numbers passes them. Put together they don't fit: a point at x = 1 would land at
             // 3e38 + 3e38 = 6e38.
             f.json["nodes"][0]["scale"] = {3e38, 1, 1};
             f.json["nodes"][0]["translation"] = {3e38, 0, 0};
         },
         {glb, "/nodes/0", "is placed beyond the range of a float"}},
        {"a default scene that is not there", [](GltfFile& f) { f.json["scene"] = 4; }, {glb, "/scene", "must name a scene of the model"}},
        // The file as the scene names it.
        {"a model file past its cap", [](GltfFile&) {}, {scene, atModel, "model 'models/m.glb' is larger than 4194304 bytes"}, Form::glb,
         [](ModelCheck& c) { c.writeText(glb, std::string((4u << 20) + 1, ' ')); }},
        {"a missing model", [](GltfFile&) {}, {scene, atModel, "model 'models/m.glb' is missing"}, Form::glb,
         [](ModelCheck& c) { std::filesystem::remove(c.root() / glb); }},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the model files of the case before, so that a missing model or buffer is really
        // missing.
        std::filesystem::remove_all(root() / "models");
        // Starts from a whole model each time, so faults don't add up from case to case.
        GltfFile f = gltf_writer::squareModel();
        c.breakIt(f);
        if (c.form == Broken::Form::glb) writeGlb(f);
        else writeGltf(f);
        // Has to come after the write, which would otherwise undo its changes, and before the
        // check, which reads the files.
        if (c.after) c.after(*this);
        const Problems problems = check(c.form == Broken::Form::glb ? glb : gltf);
        std::string lines;
        for (const Problem& p : problems) lines += "\n  " + p.line();
        // Looks for the expected problem instead of comparing the whole list, because one fault
        // can lead to further problems. The lines found are printed if it is absent.
        EXPECT_THAT(problems, testing::Contains(c.expected)) << "expected " << c.expected.line() << "\nfound" << lines;
        // Further problems are allowed only in the scene or in one of the two model files, so a
        // fault in a model can't be blamed on the manifest or the strings.
        for (const Problem& p : problems) EXPECT_THAT(p.file, testing::AnyOf(scene, glb, gltf)) << p.line();
    }
}

TEST_F(ModelCheck, AFieldThatNamesNoModelFileIsTheScenesProblem) {
    const std::string atModel = "/objects/0/components/0/model";
    // No model is written in this test, yet the one problem is about the name and not about a
    // missing file: the name is judged first.
    EXPECT_THAT(check("models/m.obj"), testing::ElementsAre(Problem{scene, atModel, "must be a model file of the package (.glb or .gltf)"}));
    // The ending is right here, so the path is what gets refused. A scene names its model from the
    // package root, so a single .. already leads out.
    EXPECT_THAT(check("../m.glb"), testing::ElementsAre(Problem{scene, atModel, "model '../m.glb' leaves the package folder ('..')"}));
}

}  // namespace
}  // namespace package
