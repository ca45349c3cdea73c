// The sample package against the builders it replaces: each language scene, loaded from the
// package, holds the same objects, components and field values as the scene the content's code
// builds, both taken when the build is done and before any hook has run. And the package's
// bindings do what the built buttons do.
#include <gtest/gtest.h>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "content/sample_tables.h"
#include "menu/side_menu.h"
#include "package/graph_dump.h"
#include "platform/engine/button.h"
#include "support/sample_app.h"

namespace content {
namespace {

std::shared_ptr<const package::ContentPackage> samplePackage() {
    package::Problems problems;
    auto opened = openContentPackage(samplePackageDirectory(), problems);
    for (const package::Problem& p : problems) ADD_FAILURE() << p.line();
    return opened;
}

package::Json builtGraph(const std::string& language, std::shared_ptr<const package::ContentPackage> from) {
    testing_support::SampleApp app;
    app.package = std::move(from);
    package::Json graph;
    app.afterBuild = [&](engine::Scene& s) { graph = package::dumpObjects(s.rootObjects(), *contentRegistry()); };
    EXPECT_TRUE(app.start(language));
    return graph;
}

TEST(SamplePackage, OpensWithoutProblems) { EXPECT_NE(samplePackage(), nullptr); }

TEST(SamplePackage, EachLanguageSceneLoadsAsTheBuildersMakeIt) {
    const auto pkg = samplePackage();
    ASSERT_NE(pkg, nullptr);
    for (const std::string_view code : sample::languageCodes) {
        const std::string language(code);
        SCOPED_TRACE(language);
        const package::Json built = builtGraph(language, nullptr);
        const package::Json loaded = builtGraph(language, pkg);
        ASSERT_FALSE(built.empty());
        if (built != loaded) {
            const package::Json diff = package::Json::diff(built, loaded);
            ADD_FAILURE() << "the package differs from the builders: " << diff.dump().substr(0, 2000);
        }
    }
}

TEST(SamplePackage, ABoundButtonRunsItsOperation) {
    testing_support::SampleApp app;
    app.package = samplePackage();
    ASSERT_TRUE(app.start("EN"));
    engine::SceneObject& credits = engine::require(app.t->activeScene()->rootObjects()[1]->findDescendant("Button-Credits"));
    ASSERT_TRUE(engine::require(credits.getComponent<engine::Button>()).click());
    const engine::SceneObject& page = engine::require(app.t->activeScene()->rootObjects()[1]->findDescendant("Credits"));
    app.t.step(60);
    EXPECT_GT(engine::require(page.getComponent<engine::GroupFader>()).alpha, 0.5f);
}

}  // namespace
}  // namespace content
