// Meshes in light, in the app's window. A package of its own puts square patches two metres in
// front of the camera, each facing a known way: lit patches show their base colour times the
// light's terms, unlit ones and sprites their colours as they are, and a half-transparent patch
// keeps its alpha. On the sample's first page, a part of a scene's model casts a soft shadow on
// the ground it stands on, and a border keeps its colour.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app_under_xvfb.h"
#include "ar/annotated_scene.h"
#include "window_probe.h"

namespace app_testing {
namespace {

using Json = nlohmann::json;
using engine::Color;
using engine::Vec3;

// The window the package's camera draws into.
constexpr WindowProbe window{1280, 720};
constexpr Color base{0.8f, 0.6f, 0.4f, 1.0f};
constexpr Color spriteColour{0.2f, 0.6f, 0.9f, 1.0f};
constexpr const char* lit = "Lit/Transparent (Multiply Colorable)";
constexpr const char* unlit = "Unlit/Transparent (Multiply Colorable)";
// The normal of a patch tilted up (or down) from facing the camera.
const Vec3 tiltedUp{0.0f, 0.6f, -0.8f}, tiltedDown{0.0f, -0.6f, -0.8f};

Json colour(Color c) { return {c.r, c.g, c.b, c.a}; }

// A unit quad (facing -z) at `at`, 0.3 m wide, turned about x by `tilt` degrees (up for > 0).
Json patch(const std::string& name, Vec3 at, float tilt, const char* shader, Color c) {
    const float half = glm::radians(tilt) * 0.5f;
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"rotation", {std::sin(half), 0.0, 0.0, std::cos(half)}},
            {"scale", {0.3, 0.3, 0.3}},
            {"components",
             {{{"component", "MeshShape"}, {"mesh", "unitQuad"}},
              {{"component", "Renderer"}, {"material", {{"shader", shader}, {"color", colour(c)}, {"renderQueue", 2000}}}}}}};
}

// Writes the package; `light` is the scene's SceneLight, or null for none.
void writePackage(const std::filesystem::path& root, const Json& light) {
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "strings");
    std::ofstream(root / "package.json")
        << Json{{"name", "light"}, {"version", "1"}, {"firstScene", "gate"}, {"languages", {"EN"}}, {"scenes", {"gate"}}};
    std::ofstream(root / "strings" / "EN.json") << "{}";
    Json objects = Json::array();
    objects.push_back({{"name", "Eye"},
                       {"components",
                        {{{"component", "Camera"}, {"backgroundColor", {0, 0, 0, 1}}, {"nearClip", 0.05}},
                        }}});
    objects.push_back(patch("Front", {-1.1f, 0.3f, 2.0f}, 0.0f, lit, base));
    objects.push_back(patch("Up", {-0.75f, 0.3f, 2.0f}, 36.87f, lit, base));
    objects.push_back(patch("Down", {-1.1f, -0.3f, 2.0f}, -36.87f, lit, base));
    objects.push_back(patch("Faded", {-0.75f, -0.3f, 2.0f}, 0.0f, lit, base.withAlpha(0.5f)));
    objects.push_back(patch("Unlit", {0.75f, 0.3f, 2.0f}, 0.0f, unlit, base));
    objects.push_back({{"name", "Sprite"},
                       {"position", {0.75, -0.3, 2.0}},
                       {"scale", {0.3, 0.3, 0.3}},
                       {"components", {{{"component", "SpriteRenderer"}, {"color", colour(spriteColour)}}}}});
    if (!light.is_null()) objects.push_back({{"name", "Light"}, {"components", {light}}});
    std::ofstream(root / "scenes" / "gate.json") << Json{{"language", "EN"}, {"objects", objects}};
}


void expectColour(Color seen, Color expected, float tolerance, const char* what) {
    EXPECT_NEAR(seen.r, expected.r, tolerance) << what << ", red";
    EXPECT_NEAR(seen.g, expected.g, tolerance) << what << ", green";
    EXPECT_NEAR(seen.b, expected.b, tolerance) << what << ", blue";
}

AppRun runWith(const Json& light) {
    testing_support::TempDir package;
    writePackage(package.path(), light);
    AppRunRequest request;
    request.arguments = {"--content", package.path().string()};
    request.screenshotFrames = {20};
    request.width = window.width;
    request.height = window.height;
    AppRun run = runAppUnderXvfb(request);
    EXPECT_EQ(run.failure, "");
    return run;
}

TEST(Lighting, LitMeshesShowTheirBaseColourTimesTheSceneLight) {
    // Light from the camera's side, straight along the view; no highlight, so each face's
    // colour is exactly the base colour times ambient plus diffuse.
    const Json light{{"component", "SceneLight"}, {"direction", {0, 0, 1}},      {"color", {1, 1, 1, 1}},
                     {"intensity", 0.5},          {"skyColor", {0.3, 0.3, 0.3, 1}}, {"groundColor", {0.1, 0.1, 0.1, 1}},
                     {"specular", 0}};
    const AppRun run = runWith(light);
    ASSERT_EQ(run.shots.size(), 1u) << run.log;
    const engine::RgbaImage& shot = run.shots[0];
    constexpr float byte = 3.0f / 255.0f;
    // Facing the camera: ambient halfway between ground and sky (0.2), diffuse 0.5.
    expectColour(window.seenAt(shot, {-1.1f, 0.3f, 2.0f}), times(base, 0.7f), byte, "facing the light");
    // Tilted up or down by 36.87 degrees: diffuse 0.8 x 0.5; the ambient leans to sky or ground.
    expectColour(window.seenAt(shot, {-0.75f, 0.3f, 2.0f}), times(base, 0.26f + 0.4f), byte, "tilted up");
    expectColour(window.seenAt(shot, {-1.1f, -0.3f, 2.0f}), times(base, 0.14f + 0.4f), byte, "tilted down");
    // Half transparent over black: the lit colour at half strength.
    expectColour(window.seenAt(shot, {-0.75f, -0.3f, 2.0f}), times(base, 0.35f), byte, "faded to half");
    expectColour(window.seenAt(shot, {0.75f, 0.3f, 2.0f}), base, byte, "an unlit shader");
    expectColour(window.seenAt(shot, {0.75f, -0.3f, 2.0f}), spriteColour, byte, "a sprite");
}

TEST(Lighting, WithoutASceneLightTheDefaultOneShowsAFaceTowardsTheViewerInItsBaseColour) {
    const AppRun run = runWith(nullptr);
    ASSERT_EQ(run.shots.size(), 1u) << run.log;
    const engine::RgbaImage& shot = run.shots[0];
    expectColour(window.seenAt(shot, {-1.1f, 0.3f, 2.0f}), base, 0.06f, "facing the viewer");
    const Color up = window.seenAt(shot, {-0.75f, 0.3f, 2.0f}), down = window.seenAt(shot, {-1.1f, -0.3f, 2.0f});
    EXPECT_GT(up.g, down.g + 0.05f) << "a face turned up is brighter than one turned down";
}

// The sample's first page aimed at: the camera stands 0.35 m before it, facing it, so a point
// of the page's own axes (x right, h out of the page towards the camera, z up) is seen at
// (x, z) / (0.35 - h) of the view.
Color onPage(const engine::RgbaImage& shot, float x, float h, float z) {
    return window.seenAt(shot, {x, z, 0.35f - h});
}

TEST(Lighting, ModelPartsCastSoftShadowsAndBordersKeepTheirColourInTheDefaultLight) {
    AppRunRequest request;
    // The page bar would cover the top of the page, where the points looked at lie.
    request.arguments = {"--choose", "EN", "--track", "target-1:tracked@0", "--aim", "target-1@0",
                         "--option", "stationsBar=false@0"};
    request.screenshotFrames = {75};
    request.width = window.width;
    request.height = window.height;
    const AppRun run = runAppUnderXvfb(request);
    ASSERT_EQ(run.failure, "");
    ASSERT_EQ(run.shots.size(), 1u) << run.log;
    const engine::RgbaImage& shot = run.shots[0];
    // scene-1-2's model: its stone layers (x from 0.020 to 0.046, z from 0.050 to 0.070, 30 mm tall)
    // stand on its meadow (its top 3 mm or so above the page). The meadow's faces vary in
    // colour, so the ground is averaged along the layers' lower side: just outside it, in the
    // soft band, and 4 mm out, past it.
    const auto meanRed = [&](float z) {
        float sum = 0.0f;
        int n = 0;
        for (float x = 0.024f; x <= 0.042f; x += 0.0005f, ++n) sum += onPage(shot, x, 0.003f, z).r;
        return sum / static_cast<float>(n);
    };
    EXPECT_LT(meanRed(0.0493f), meanRed(0.0458f) - 0.03f) << "the layers' shadow, half a millimetre from their side";
    // scene-1-2's lower border bar (at z = 0.042, 4 mm wide and tall), not yet visited.
    expectColour(onPage(shot, 0.05f, 0.004f, 0.042f), ar::AnnotatedScene::notVisitedColor, 0.05f, "a border");
}

}  // namespace
}  // namespace app_testing
