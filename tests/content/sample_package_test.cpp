// The sample package against the builders it replaces: each scene (the gate, the master scene
// and the language scenes), loaded from the package, holds the same objects, components and
// field values as the scene the content's code builds, both taken when the build is done and
// before any hook has run. And the package's bindings do what the built buttons do, and the
// app started on the package goes through its gate into a language scene.
#include <gtest/gtest.h>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "content/sample_tables.h"
#include "menu/side_menu.h"
#include "package/graph_dump.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/engine/button.h"
#include "shell/app_settings.h"
#include "support/files.h"
#include "support/sample_app.h"
#include "support/test_engine.h"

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

// Objects kept across loads are in the dumps, each with its component's keptAcrossLoads.
TEST(SamplePackage, TheGateAndTheMasterSceneLoadAsTheBuildersMakeThem) {
    const auto pkg = samplePackage();
    ASSERT_NE(pkg, nullptr);
    for (const char* scene : {"gate", "main"}) {
        SCOPED_TRACE(scene);
        const package::Json built = testing_support::dumpFirstScene(scene, nullptr);
        const package::Json loaded = testing_support::dumpFirstScene(scene, pkg);
        ASSERT_TRUE(built.is_array());
        ASSERT_FALSE(built.empty());
        if (built != loaded) {
            const package::Json diff = package::Json::diff(built, loaded);
            ADD_FAILURE() << "the package differs from the builders: " << diff.dump().substr(0, 2000);
        }
    }
}

// The whole start on the package's scenes: the gate fetches the package's own version file
// (a file:// URL), finds the app up to date and opens the master scene, whose language button,
// bound in the file, loads the language scene.
TEST(SamplePackage, TheAppStartsThroughTheGateIntoALanguageScene) {
    engine::CurlHttpClient http;
    testing_support::SampleApp app;
    app.package = samplePackage();
    ASSERT_NE(app.package, nullptr);
    app.firstScene = "gate";
    app.options.http = &http;
    app.options.network = "online";
    app.options.appVersion = "1.2";
    ASSERT_TRUE(app.start("GE"));
    for (const char* line : {"Showing splash screen", "Found Version: 1.2 \n update: 0", "App is uptodate",
                             "Demo: pressing the language button 'GE'.", "Language scene 'GE' loaded."})
        EXPECT_TRUE(app.t.log.contains(line)) << line;
    EXPECT_EQ(shell::AppSettings::language, "GE");
    EXPECT_EQ(app.t->find("Gate"), nullptr);  // gone with the gate scene
    EXPECT_NE(app.t->find("CameraPermission"), nullptr);  // kept across loads
    EXPECT_NE(app.t->find("Splash"), nullptr);
}

// The gate's version file given as a path must be in the package; an address is not looked at.
TEST(SamplePackage, TheGatesVersionFileIsAFileOfThePackage) {
    const struct {
        const char* url;
        const char* problem;  // nullptr: none
    } cases[] = {
        {"versions.json", nullptr},
        {"https://example.com/versions.json", nullptr},
        {"missing.json", "scenes/gate.json: /objects/2/components/1/jsonFileURL: version file 'missing.json' is missing"},
        {"../sample_package/versions.json",
         "scenes/gate.json: /objects/2/components/1/jsonFileURL: version file '../sample_package/versions.json' "
         "leaves the package folder ('..')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const testing_support::TempDir dir;
        const std::filesystem::path copy = dir.path() / "sample_package";
        std::filesystem::copy(samplePackageDirectory(), copy, std::filesystem::copy_options::recursive);
        package::Json gate = package::Json::parse(testing_support::readFile(copy / "scenes" / "gate.json"));
        package::Json& manager = gate["objects"][2]["components"][1];
        ASSERT_EQ(manager["component"], "ConnectionManager");
        manager["jsonFileURL"] = c.url;
        testing_support::writeFile(copy / "scenes" / "gate.json", gate.dump());
        package::Problems problems;
        const auto opened = openContentPackage(copy, problems);
        std::vector<std::string> lines;
        for (const package::Problem& p : problems) lines.push_back(p.line());
        EXPECT_EQ(lines, c.problem ? std::vector<std::string>{c.problem} : std::vector<std::string>{});
        EXPECT_EQ(opened != nullptr, c.problem == nullptr);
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
