// Models in the app's window. A package of its own puts square models two metres in front of the
// camera, each with one material of its own: the vertex colours times the base colour factor,
// lit by the scene's light unless the material is unlit; a texture, and an alpha mode each of
// opaque, mask and blend; one-sided squares seen from behind drawn only when double-sided; and
// a model renderer's colour fading the whole model. A small window's picture of a model of each
// alpha mode in front of a bar is held to its golden (golden_pictures.h).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app_under_xvfb.h"
#include "golden_pictures.h"
#include "support/files.h"
#include "tools/gltf_writer.h"
#include "window_probe.h"

namespace app_testing {
namespace {

using Json = nlohmann::json;
using engine::Color;
using engine::Vec3;

// What every material shows: vertex colours (1, 0.6, 0.8) times a base colour factor of
// (0.8, 1, 0.5).
constexpr Color shown{0.8f, 0.6f, 0.4f, 1.0f};
// The window the package's camera draws into.
constexpr WindowProbe window{1280, 720};

struct Square {
    const char* name;
    Vec3 at;
    Json material;      // the glTF material
    bool facing = true;  // wound and lit towards the camera, else away from it
    bool textured = false;
    Json tint = nullptr;  // the model renderer's colour
    Vec3 scale{0.3f, 0.3f, 0.3f};
};

// A two-texel picture: the left texel clear, the right one opaque white.
std::string halfClearPng(const std::filesystem::path& folder) {
    engine::RgbaImage image{2, 1, {255, 255, 255, 0, 255, 255, 255, 255}};
    const auto file = folder / "half.png";
    std::string error;
    EXPECT_TRUE(engine::writePng(file, image, error)) << error;
    return testing_support::readFile(file);
}

// A 1 x 1 square in the x-y plane; its triangles wind counter-clockwise around the normal.
gltf_writer::GltfFile squareFile(const Square& s, const std::string& png) {
    gltf_writer::GltfFile f;
    const float n = s.facing ? -1.0f : 1.0f;
    const std::vector<float> positions{-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, 0.5f, 0.5f, 0, -0.5f, 0.5f, 0};
    Json attributes{{"POSITION", f.addFloats(positions, 3)},
                    {"NORMAL", f.addFloats({0, 0, n, 0, 0, n, 0, 0, n, 0, 0, n}, 3)},
                    {"TEXCOORD_0", f.addFloats({0, 1, 1, 1, 1, 0, 0, 0}, 2)},
                    {"COLOR_0", f.addFloats({1, 0.6f, 0.8f, 1, 1, 0.6f, 0.8f, 1, 1, 0.6f, 0.8f, 1, 1, 0.6f, 0.8f, 1}, 4)}};
    // Counter-clockwise around -z (towards the camera) or around +z.
    const std::vector<std::uint32_t> indices =
        s.facing ? std::vector<std::uint32_t>{0, 3, 2, 0, 2, 1} : std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3};
    Json material = s.material;
    material["pbrMetallicRoughness"]["baseColorFactor"] = {0.8, 1.0, 0.5, material.value("/alpha"_json_pointer, 1.0)};
    material.erase("alpha");
    if (s.textured) {
        const int view = f.addView(png);
        const int image = f.add("images", {{"bufferView", view}, {"mimeType", "image/png"}});
        const int sampler = f.add("samplers", {{"magFilter", 9728}, {"minFilter", 9728}});
        const int texture = f.add("textures", {{"source", image}, {"sampler", sampler}});
        material["pbrMetallicRoughness"]["baseColorTexture"] = {{"index", texture}};
    }
    if (material.contains("extensions")) f.json["extensionsUsed"] = {"KHR_materials_unlit"};
    const int m = f.add("materials", material);
    const int mesh = f.add("meshes", {{"name", s.name},
                                      {"primitives",
                                       {{{"attributes", attributes},
                                         {"indices", f.addIntegers(indices, gltf_writer::unsignedShort)},
                                         {"material", m}}}}});
    f.add("scenes", {{"nodes", {f.add("nodes", {{"name", s.name}, {"mesh", mesh}})}}});
    f.json["scene"] = 0;
    return f;
}

const Json unlit{{"extensions", {{"KHR_materials_unlit", Json::object()}}}};

Json with(Json material, const Json& more) {
    material.update(more);
    return material;
}

const std::vector<Square>& squares() {
    static const std::vector<Square> all{
        {"Lit", {-1.1f, 0.3f, 2.0f}, Json::object()},
        {"Unlit", {-0.75f, 0.3f, 2.0f}, unlit},
        {"Blended", {-0.4f, 0.3f, 2.0f}, with(unlit, {{"alphaMode", "BLEND"}, {"alpha", 0.5}})},
        {"OpaqueIgnoresAlpha", {-0.05f, 0.3f, 2.0f}, with(unlit, {{"alpha", 0.5}})},
        {"Masked", {0.3f, 0.3f, 2.0f}, with(unlit, {{"alphaMode", "MASK"}, {"alphaCutoff", 0.5}}), true, true},
        {"OneSidedFromBehind", {-1.1f, -0.3f, 2.0f}, unlit, false},
        {"DoubleSidedFromBehind", {-0.75f, -0.3f, 2.0f}, with(unlit, {{"doubleSided", true}}), false},
        {"Faded", {-0.4f, -0.3f, 2.0f}, unlit, true, false, Json{1.0, 1.0, 1.0, 0.5}},
    };
    return all;
}

void writePackage(const std::filesystem::path& root, const std::vector<Square>& shown) {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "strings");
    std::filesystem::create_directories(root / "models");
    std::ofstream(root / "package.json")
        << Json{{"name", "models"}, {"version", "1"}, {"firstScene", "gate"}, {"languages", {"EN"}}, {"scenes", {"gate"}}};
    std::ofstream(root / "strings" / "EN.json") << "{}";
    const std::string png = halfClearPng(root);
    Json objects = Json::array();
    objects.push_back({{"name", "Eye"},
                       {"components", {{{"component", "Camera"}, {"backgroundColor", {0, 0, 0, 1}}, {"nearClip", 0.05}}}}});
    // Light along the view: a face towards the camera shows ambient 0.2 plus diffuse 0.5.
    objects.push_back({{"name", "Light"},
                       {"components",
                        {{{"component", "SceneLight"}, {"direction", {0, 0, 1}}, {"color", {1, 1, 1, 1}},
                          {"intensity", 0.5}, {"skyColor", {0.3, 0.3, 0.3, 1}}, {"groundColor", {0.1, 0.1, 0.1, 1}},
                          {"specular", 0}}}}});
    for (const Square& s : shown) {
        const std::string file = std::string("models/") + s.name + ".glb";
        testing_support::writeFile(root / file, squareFile(s, png).glb());
        Json renderer{{"component", "ModelRenderer"}, {"model", file}};
        if (!s.tint.is_null()) renderer["color"] = s.tint;
        objects.push_back({{"name", s.name},
                           {"position", {s.at.x, s.at.y, s.at.z}},
                           {"scale", {s.scale.x, s.scale.y, s.scale.z}},
                           {"components", {renderer}}});
    }
    std::ofstream(root / "scenes" / "gate.json") << Json{{"language", "EN"}, {"objects", objects}};
}


TEST(ModelDrawing, MaterialsAlphaModesAndSidesAsTheFileSays) {
    testing_support::TempDir package;
    writePackage(package.path(), squares());
    AppRunRequest request;
    request.arguments = {"--content", package.path().string()};
    request.screenshotFrames = {20};
    const AppRun run = runAppUnderXvfb(request);
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(run.shots.size(), 1u) << run.log;
    const engine::RgbaImage& shot = run.shots[0];
    const Color black{0.0f, 0.0f, 0.0f, 1.0f};
    struct Expect {
        const char* what;
        Vec3 at;
        Color colour;
    };
    const Expect expected[] = {
        {"lit: vertex colour times factor times the light", {-1.1f, 0.3f, 2.0f}, times(shown, 0.7f)},
        {"unlit: vertex colour times factor", {-0.75f, 0.3f, 2.0f}, shown},
        {"blended at half over black", {-0.4f, 0.3f, 2.0f}, times(shown, 0.5f)},
        {"opaque ignores the factor's alpha", {-0.05f, 0.3f, 2.0f}, shown},
        // The file's x points the other way from the engine's: the texel at the file's -x
        // (u = 0) is seen on the right.
        {"masked: the clear texel is cut away", {0.3f + 0.075f, 0.3f, 2.0f}, black},
        {"masked: the opaque texel is drawn whole", {0.3f - 0.075f, 0.3f, 2.0f}, shown},
        {"one-sided, seen from behind", {-1.1f, -0.3f, 2.0f}, black},
        {"double-sided, seen from behind", {-0.75f, -0.3f, 2.0f}, shown},
        {"the renderer's colour fades the model", {-0.4f, -0.3f, 2.0f}, times(shown, 0.5f)},
    };
    constexpr float tolerance = 3.0f / 255.0f;
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.what);
        const Color seen = window.seenAt(shot, e.at);
        EXPECT_NEAR(seen.r, e.colour.r, tolerance);
        EXPECT_NEAR(seen.g, e.colour.g, tolerance);
        EXPECT_NEAR(seen.b, e.colour.b, tolerance);
    }
}

// Opaque, masked and blended squares side by side, each over the middle of a bar further away:
// the opaque one hides the bar, the masked one shows it through its cut-away half, the blended
// one through all of it, dimmed.
TEST(ModelDrawing, EachAlphaModeAsItsGolden) {
    const Vec3 square{0.7f, 0.7f, 0.7f};
    const std::vector<Square> shown{
        {"Bar", {0.0f, 0.0f, 2.6f}, unlit, true, false, Json{0.3, 0.6, 1.0, 1.0}, {3.6f, 0.3f, 1.0f}},
        {"Opaque", {-0.9f, 0.0f, 2.0f}, with(unlit, {{"alpha", 0.5}}), true, false, nullptr, square},
        {"Masked", {0.0f, 0.0f, 2.0f}, with(unlit, {{"alphaMode", "MASK"}, {"alphaCutoff", 0.5}}), true, true, nullptr,
         square},
        {"Blended", {0.9f, 0.0f, 2.0f}, with(unlit, {{"alphaMode", "BLEND"}, {"alpha", 0.5}}), true, false, nullptr,
         square},
    };
    testing_support::TempDir package;
    writePackage(package.path(), shown);
    AppRunRequest request;
    request.arguments = {"--content", package.path().string()};
    request.width = 320;
    request.height = 240;
    request.screenshotFrames = {8};
    const AppRun run = runAppUnderXvfb(request);
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(run.shots.size(), 1u) << run.log;
    EXPECT_EQ(holdToGolden("model-alpha-modes-320x240", run.shots[0]), "");
}

}  // namespace
}  // namespace app_testing
