// The scene loader over checked packages: references lead to the object their path names, also
// where siblings share a name on the way there.
#include "package/scene_loader.h"

#include <gtest/gtest.h>

#include "package/package_check.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui.h"
#include "support/test_engine.h"

namespace package {
namespace {

// Loads scene EN of a package with one language and no strings; the package must check clean.
engine::Scene& load(testing_support::TestEngine& t, const std::string& scene) {
    const PackageFiles files{
        {"package.json", R"({"name": "t", "version": "1", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"]})"},
        {"scenes/EN.json", scene},
        {"strings/EN.json", "{}"},
    };
    auto registry = std::make_shared<ComponentRegistry>();
    addAppTables(*registry);
    Problems problems;
    auto package = std::make_shared<ContentPackage>(readPackage(files, {}, {}, problems));
    if (problems.empty()) problems = checkPackage(*package, *registry);
    for (const Problem& p : problems) ADD_FAILURE() << p.line();
    registerPackageScenes(*t, package, registry);
    const auto loading = t->loadSceneAsync("EN");
    t.step(engine::Engine::loadFrames + 1);
    EXPECT_TRUE(loading->isDone && !loading->failed);
    return engine::require(t->activeScene());
}

TEST(SceneLoader, AReferenceThroughSiblingsOfOneNameFindsTheObjectItsPathNames) {
    // Two rows share a name; only the second holds "Tail", so "UI/Row/Tail" names one object.
    testing_support::TestEngine t;
    engine::Scene& scene = load(t, R"({"language": "EN", "objects": [
        {"name": "UI", "children": [
            {"name": "Row", "children": [{"name": "Head", "components": [{"component": "UiRect"}]}]},
            {"name": "Row", "children": [{"name": "Tail", "components": [{"component": "UiRect"}]}]}]},
        {"name": "List", "components": [{"component": "ScrollView", "content": {"object": "UI/Row/Tail"},
                                         "viewport": {"object": "UI/Row/Head"}}]}]})");
    const engine::SceneObject& ui = *scene.rootObjects()[0];
    const auto& list = engine::require(scene.rootObjects()[1]->getComponent<engine::ScrollView>());
    EXPECT_EQ(list.content.get(), ui.child(1).child(0).getComponent<engine::UiRect>());
    EXPECT_EQ(list.viewport.get(), ui.child(0).child(0).getComponent<engine::UiRect>());
}

}  // namespace
}  // namespace package
