// The sample package against its stored snapshot: each scene, loaded from the package, holds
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
// bindings do what the built buttons did.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdlib>
#include <fstream>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "menu/side_menu.h"
#include "package/graph_dump.h"
#include "platform/engine/button.h"
#include "support/sample_app.h"
#include "support/test_engine.h"

namespace content {
namespace {

namespace fs = std::filesystem;

const fs::path snapshotDir = fs::path(ARC_SOURCE_DIR) / "tests" / "content" / "snapshots";

std::shared_ptr<const package::ContentPackage> samplePackage() {
    package::Problems problems;
    auto opened = openContentPackage(samplePackageDirectory(), problems);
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

void compareWithSnapshot(const std::string& scene, const package::Json& graph) {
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
