// Loading scenes that show models: a model file is read once for its package, by the check,
// however many objects of however many scenes and templates show it, and every one of them
// draws that one reading, tinted by its own colour and with its fitted colliders.
#include <gtest/gtest.h>

#include "model_fixture.h"
#include "package/scene_loader.h"
#include "package_folder.h"
#include "platform/engine/model_renderer.h"
#include "platform/engine/physics.h"

namespace package {
namespace {

using gltf_writer::Json;

// Sets up a small package with one square model, checks it, then loads its two scenes in a test
// engine to see how often the model file is read. The reads counter on the shared package is the
// measure: the check brings it to one, and loading both scenes must leave it there. What the
// objects draw is gathered scene by scene and compared at the end.
class ModelLoad : public PackageFolderTest {};

// The keys of `extra` are merged over the component, so a caller can add a colour or colliders;
// without them the object is expected untinted and with no box colliders.
Json showing(const std::string& name, Json extra = Json::object()) {
    Json component{{"component", "ModelRenderer"}, {"model", "models/hill.glb"}};
    component.update(extra);
    return Json{{"name", name}, {"components", {component}}};
}

TEST_F(ModelLoad, AModelIsReadOnceForEveryObjectThatShowsIt) {
    writeText("models/hill.glb", gltf_writer::squareModel().glb());
    write("package.json", Json{{"name", "hills"}, {"version", "1"}, {"firstScene", "EN"}, {"languages", {"EN", "FR"}},
                               {"scenes", {"EN", "FR"}}, {"templates", {"hills"}}});
    write("strings/EN.json", Json::object());
    write("strings/FR.json", Json::object());
    write("templates/hills.json", Json{{"objects", {showing("Far")}}});
    // EN shows the model three times (Near, Back and the template's Far) and FR twice, which makes
    // the five objects counted below.
    write("scenes/EN.json", Json{{"language", "EN"},
                                 {"objects",
                                  {showing("Near", {{"colliders", "fit"}, {"color", {1, 0.5, 0.5, 1}}}), showing("Back"),
                                   {{"template", "hills"}}}}});
    write("scenes/FR.json", Json{{"language", "FR"}, {"objects", {showing("Near", {{"colliders", "fit"}}), {{"template", "hills"}}}}});
    Problems problems;
    const auto package = std::make_shared<ContentPackage>(readPackage(root(), {}, problems));
    ASSERT_EQ(problems, Problems{});
    ASSERT_EQ(checkPackage(*package, registry_), Problems{});
    EXPECT_EQ(package->models->reads(), 1u) << "the check reads the model once for five objects in two scenes";

    testing_support::TestEngine t;
    // The package is shared rather than copied, so the counter read at the end also covers what
    // the loader did.
    registerPackageScenes(*t, package, std::make_shared<ComponentRegistry>(registry_));
    // What each object showed, taken while its scene is loaded (the next load replaces it).
    struct Shown {
        engine::ModelRef model;
        engine::Color tint;
    };
    std::vector<Shown> shown;
    for (const char* scene : {"EN", "FR"}) {
        SCOPED_TRACE(scene);
        const auto loading = t->scenes().loadSceneAsync(scene);
        t.step(engine::SceneManager::loadFrames + 1);
        ASSERT_TRUE(loading->isDone && !loading->failed);
        const engine::Scene& built = engine::require(t->scenes().activeScene());
        for (const engine::SceneObject* o : built.rootObjects()) {
            const auto& r = engine::require(o->getComponent<engine::ModelRenderer>());
            shown.push_back({r.model, r.materials().at(0).color});
        }
        // Root objects are expected in the order the scene file lists them: Near first, then Back
        // in EN or the template's Far in FR, neither of which asks for colliders.
        const engine::SceneObject& near = *built.rootObjects()[0];
        EXPECT_EQ(near.getComponents<engine::BoxCollider>().size(), 1u) << "the square has one node with a mesh";
        EXPECT_EQ(built.rootObjects()[1]->getComponents<engine::BoxCollider>().size(), 0u);
    }
    ASSERT_EQ(shown.size(), 5u);
    for (const Shown& s : shown) {
        ASSERT_NE(s.model, nullptr);
        EXPECT_EQ(s.model, shown[0].model) << "every object draws the one reading";
    }
    // Entries 0 and 1 are EN's Near and Back: one model, two tints.
    EXPECT_EQ(shown[0].tint, (engine::Color{1, 0.5f, 0.5f, 1})) << "its own tint";
    EXPECT_EQ(shown[1].tint, engine::Color::white);
    EXPECT_EQ(package->models->reads(), 1u) << "the loader builds from the check's reading";
}

}  // namespace
}  // namespace package
