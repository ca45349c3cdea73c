// The sample package against its stored snapshots: each scene (the gate, the master scene and
// the language scenes), loaded from the package, holds
// the objects, components and field values of tests/content/snapshots/<scene>.json, taken when
// the build is done and before any hook has run. The snapshot is the graph the content's C++
// builders made before the package replaced them; a deliberate change of the package is
// followed by
//
//   ARC_UPDATE_SNAPSHOTS=1 ./build/tests_content --gtest_filter='SamplePackage.*'
//
// which rewrites the snapshots from the package (review their diff before committing).
//
// The narration is replaced by silent clips of fixed lengths, so that the values made from
// clip lengths (keyframes) do not depend on the speech synthesiser's version. And the package's
// bindings do what the built buttons did, and the app started on the package goes through its
// gate into a language scene.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdlib>
#include <fstream>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "menu/side_menu.h"
#include "package/graph_dump.h"
#include "platform/backends/desktop/curl_http.h"
#include "platform/engine/button.h"
#include "platform/engine/splash.h"
#include "shell/app_settings.h"
#include "support/files.h"
#include "support/sample_app.h"
#include "support/sample_folders.h"
#include "support/test_engine.h"

namespace content {
namespace {

namespace fs = std::filesystem;

const fs::path snapshotDir = fs::path(ARC_SOURCE_DIR) / "tests" / "content" / "snapshots";

std::shared_ptr<const package::ContentPackage> samplePackage() {
    package::Problems problems;
    auto opened = openContentPackage(testing_support::sampleFolders().samplePackage, testing_support::sampleFolders(), problems);
    for (const package::Problem& p : problems) ADD_FAILURE() << p.line();
    return opened;
}

void writeSilence(const fs::path& file, int seconds) {
    constexpr int rate = 1000;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr) << file;
    const std::vector<short> samples(static_cast<std::size_t>(rate * seconds), 0);
    sf_write_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);
}

// The sample package with every narration clip silent: clip k of the manifest lasts 6 + k % 7
// seconds, a joined clip the sum of its parts.
std::shared_ptr<const package::ContentPackage> samplePackageWithFixedNarration() {
    static testing_support::TempDir narration;
    auto opened = samplePackage();
    if (!opened) return nullptr;
    auto fixed = std::make_shared<package::ContentPackage>(*opened);
    fixed->generated.narrationDir = narration.path();
    const package::Json& spoken = fixed->manifest["narration"];
    std::map<std::string, int> lengths;
    for (std::size_t k = 0; k < spoken["clips"].size(); ++k)
        lengths[spoken["clips"][k]["name"].get<std::string>()] = 6 + static_cast<int>(k % 7);
    for (const package::Json& joined : spoken["joined"]) {
        int sum = 0;
        for (const package::Json& part : joined["parts"]) sum += lengths[part.get<std::string>()];
        lengths[joined["name"].get<std::string>()] = sum;
    }
    for (const std::string& language : fixed->languages) {
        fs::create_directories(narration.path() / language);
        for (const auto& [clip, seconds] : lengths) {
            const fs::path file = narration.path() / language / (clip + ".wav");
            if (!fs::exists(file)) writeSilence(file, seconds);
        }
    }
    return fixed;
}

package::Json loadedGraph(const std::string& language, std::shared_ptr<const package::ContentPackage> from) {
    testing_support::SampleApp app;
    app.package = std::move(from);
    package::Json graph;
    app.afterBuild = [&](engine::Scene& s) { graph = package::dumpObjects(s.rootObjects(), *contentRegistry()); };
    EXPECT_TRUE(app.start(language));
    return graph;
}

// The graph with every file:// URL into the sample package written from "{package}" on, so that
// the snapshot holds no path of the machine it was taken on.
package::Json placeFree(const package::Json& graph) {
    const std::string prefix = "file://" + fs::absolute(testing_support::sampleFolders().samplePackage).lexically_normal().string();
    std::string text = graph.dump();
    for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.replace(at, prefix.size(), "file://{package}");
    return package::Json::parse(text);
}

void compareWithSnapshot(const std::string& scene, const package::Json& taken) {
    const package::Json graph = placeFree(taken);
    const fs::path file = snapshotDir / (scene + ".json");
    if (std::getenv("ARC_UPDATE_SNAPSHOTS")) {
        fs::create_directories(snapshotDir);
        std::ofstream(file) << graph.dump(1, ' ', false) << '\n';
        return;
    }
    std::ifstream in(file);
    ASSERT_TRUE(in) << "no snapshot " << file.filename() << "; ARC_UPDATE_SNAPSHOTS=1 writes it";
    const package::Json stored = package::Json::parse(in, nullptr, false);
    ASSERT_FALSE(stored.is_discarded()) << file.filename() << " is not valid JSON";
    if (stored != graph) {
        ADD_FAILURE() << "scene '" << scene << "' differs from its snapshot (ARC_UPDATE_SNAPSHOTS=1 rewrites it): "
                      << package::Json::diff(stored, graph).dump().substr(0, 2000);
    }
}

TEST(SamplePackage, OpensWithoutProblems) { EXPECT_NE(samplePackage(), nullptr); }

TEST(SamplePackage, EachLanguageSceneLoadsAsItsSnapshot) {
    const auto pkg = samplePackageWithFixedNarration();
    ASSERT_NE(pkg, nullptr);
    for (const std::string& language : pkg->languages) {
        SCOPED_TRACE(language);
        const package::Json graph = loadedGraph(language, pkg);
        ASSERT_FALSE(graph.empty());
        compareWithSnapshot(language, graph);
    }
}

// Objects kept across loads are in the dumps, each with its component's keptAcrossLoads.
TEST(SamplePackage, TheGateAndTheMasterSceneLoadAsTheirSnapshots) {
    const auto pkg = samplePackage();
    ASSERT_NE(pkg, nullptr);
    for (const char* scene : {"gate", "main"}) {
        SCOPED_TRACE(scene);
        const package::Json graph = testing_support::dumpFirstScene(scene, pkg);
        ASSERT_TRUE(graph.is_array());
        ASSERT_FALSE(graph.empty());
        compareWithSnapshot(scene, graph);
    }
}

// The gate's dialog templates, instantiated as the gate does it.
TEST(SamplePackage, TheDialogTemplatesBuildAsTheirSnapshots) {
    for (const char* name : {"notification", "permission-dialog"}) {
        SCOPED_TRACE(name);
        testing_support::TestEngine t;
        engine::SceneObject& root = t->instantiate(testing_support::sampleTemplate(t.get(), name), {0, 0, 0}, engine::Quat(1, 0, 0, 0));
        compareWithSnapshot(std::string("template-") + name, package::dumpObjects({&root}, *contentRegistry()));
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
    // The splash ended with the gate: it never shows over the language scene.
    EXPECT_TRUE(app.t.log.contains("Finished showing splash screen"));
    EXPECT_TRUE(engine::StartupSplash::of(*app.t).finished());
}

// Where an object put at `at` in the gate scene's roots reaches below the depth the check allows.
std::string tooDeep(std::size_t at) {
    std::string pointer = "/objects/" + std::to_string(at);
    for (std::size_t level = 1; level <= package::maxDepth; ++level) pointer += "/children/0";
    return pointer;
}

// The gate's version file given as a path must be in the package; an address is not looked at,
// nor is a manager below the depth the check allows (the check reports the depth alone).
TEST(SamplePackage, TheGatesVersionFileIsAFileOfThePackage) {
    const struct {
        const char* url;
        std::string problem;  // empty: none; "{deep}" stands for where the nested copy goes too deep
        std::size_t depth = 0;  // the manager's copy nested this deep at the scene's end; 0: none
    } cases[] = {
        {"versions.json", ""},
        {"https://example.com/versions.json", ""},
        {"missing.json", "scenes/gate.json: /objects/2/components/1/jsonFileURL: version file 'missing.json' is missing"},
        {"../sample_package/versions.json",
         "scenes/gate.json: /objects/2/components/1/jsonFileURL: version file '../sample_package/versions.json' "
         "leaves the package folder ('..')"},
        {"versions.json", "scenes/gate.json: {deep}: objects nest deeper than 32", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const testing_support::TempDir dir;
        const std::filesystem::path copy = dir.path() / "sample_package";
        std::filesystem::copy(testing_support::sampleFolders().samplePackage, copy, std::filesystem::copy_options::recursive);
        package::Json gate = package::Json::parse(testing_support::readFile(copy / "scenes" / "gate.json"));
        package::Json& manager = gate["objects"][2]["components"][1];
        ASSERT_EQ(manager["component"], "ConnectionManager");
        manager["jsonFileURL"] = c.url;
        std::string problem = c.problem;
        if (const std::size_t at = problem.find("{deep}"); at != std::string::npos)
            problem.replace(at, 6, tooDeep(gate["objects"].size()));
        if (c.depth > 0) {
            package::Json deep{{"name", "deep"},
                               {"components", {{{"component", "ConnectionManager"}, {"jsonFileURL", "missing.json"}}}}};
            for (std::size_t level = 1; level < c.depth; ++level)
                deep = package::Json{{"name", "level"}, {"children", {deep}}};
            gate["objects"].push_back(deep);
        }
        testing_support::writeFile(copy / "scenes" / "gate.json", gate.dump());
        package::Problems problems;
        const auto opened = openContentPackage(copy, testing_support::sampleFolders(), problems);
        std::vector<std::string> lines;
        for (const package::Problem& p : problems) lines.push_back(p.line());
        EXPECT_EQ(lines, problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{problem});
        EXPECT_EQ(opened != nullptr, problem.empty());
    }
}

TEST(SamplePackage, ABoundButtonRunsItsOperation) {
    testing_support::SampleApp app;
    app.package = samplePackage();
    ASSERT_TRUE(app.start("EN"));
    engine::SceneObject& credits = engine::require(app.t->scenes().activeScene()->rootObjects()[1]->findDescendant("Button-Credits"));
    ASSERT_TRUE(engine::require(credits.getComponent<engine::Button>()).click());
    const engine::SceneObject& page = engine::require(app.t->scenes().activeScene()->rootObjects()[1]->findDescendant("Credits"));
    app.t.step(60);
    EXPECT_GT(engine::require(page.getComponent<engine::GroupFader>()).alpha, 0.5f);
}

}  // namespace
}  // namespace content
