// The scene loader over checked packages: references lead to the object their path names, also
// where siblings share a name on the way there; an image target knows its picture's size, so that
// its page is as high as the picture is for its width.
#include "package/scene_loader.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include "content/content_tables.h"
#include "package/package_check.h"
#include "package/table_builder.h"
#include "platform/engine/scroll_view.h"
#include "platform/engine/ui.h"
#include "platform/tracking.h"
#include "support/checked_scene.h"
#include "support/test_engine.h"
#include "package_folder.h"

namespace package {
namespace {

// Loads scene EN of a package with one language and no strings; the package must check clean.
engine::Scene& load(testing_support::TestEngine& t, const std::string& scene) {
    auto registry = std::make_shared<ComponentRegistry>();
    content::addAppTables(*registry);
    return engine::require(testing_support::loadCheckedScene(t, testing_support::oneSceneFiles(scene), registry));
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

struct SoundHolder final : engine::Component {
    engine::AudioClipRef clip;
};

// The loader holds a sound to its cap again when it reads it: the file may have grown after the
// check passed it (a watched package), and it is refused from its size, never read.
TEST(SceneLoader, ASoundThatGrewBeyondItsCapAfterTheCheckIsRefusedWhenRead) {
    testing_support::TempDir dir;
    const std::filesystem::path sound = dir.path() / "sounds" / "grown.wav";
    std::filesystem::create_directories(sound.parent_path());
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* out = sf_open(sound.c_str(), SFM_WRITE, &info);
    ASSERT_NE(out, nullptr);
    const std::vector<short> samples(2205, 0);
    sf_writef_short(out, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(out);

    const PackageFiles files{
        {"package.json", R"({"name": "t", "version": "1", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"]})"},
        {"scenes/EN.json", R"({"language": "EN", "objects": [
            {"name": "Speaker", "components": [{"component": "SoundHolder", "clip": {"audio": "sounds/grown.wav"}}]}]})"},
        {"strings/EN.json", "{}"},
    };
    auto registry = std::make_shared<ComponentRegistry>();
    content::addAppTables(*registry);
    registry->add(TableOf<SoundHolder>("SoundHolder").field("clip", &SoundHolder::clip).done());
    Problems problems;
    auto package = std::make_shared<ContentPackage>(readPackage(files, dir.path(), {}, problems));
    if (problems.empty()) problems = checkPackage(*package, *registry);
    ASSERT_EQ(problems, Problems{});

    std::filesystem::resize_file(sound, 3ULL << 30);
    testing_support::TestEngine t;
    registerPackageScenes(*t, package, registry);
    (void)t->scenes().loadSceneAsync("EN");
    t.step(engine::SceneManager::loadFrames + 1);
    const SoundHolder& holder = engine::require(t->scenes().activeScene()->rootObjects()[0]->getComponent<SoundHolder>());
    ASSERT_NE(holder.clip, nullptr);
    EXPECT_TRUE(holder.clip->samples.empty());
    EXPECT_FLOAT_EQ(holder.clip->length, 0.0f);
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Audio clip 'grown.wav' could not be read: it is 3221225472 bytes, "
                                                        "more than the 67108864 a sound file may have"});
}

// A landscape poster's page follows its picture, whatever the shape: the loader reads the size
// its header states, and the page plate below the target takes it before its first frame.
class SceneLoaderFolder : public PackageFolderTest {};

TEST_F(SceneLoaderFolder, AnImageTargetKnowsItsPicturesSizeAndItsPlateTakesItsShape) {
    writePictureHeader("targets/poster.png", 1200, 600);
    writeText("package.json", R"({"name": "t", "version": "1", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"]})");
    writeText("strings/EN.json", "{}");
    writeText("scenes/EN.json", R"({"language": "EN", "objects": [
        {"name": "poster", "components": [{"component": "ImageTarget", "imageFile": "poster.png", "printedWidth": 0.4}],
         "children": [{"name": "Page", "scale": [0.04, 1, 0.0566],
                       "components": [{"component": "MeshShape", "mesh": "flat"}, {"component": "MeshCollider", "mesh": "flat"},
                                      {"component": "PagePlate"}]}]}]})");
    auto registry = std::make_shared<ComponentRegistry>();
    content::addAppTables(*registry);
    Problems problems;
    auto package = std::make_shared<ContentPackage>(readPackage(root(), {}, problems));
    if (problems.empty()) problems = checkPackage(*package, *registry);
    ASSERT_EQ(problems, Problems{});
    testing_support::TestEngine t;
    registerPackageScenes(*t, package, registry);
    (void)t->scenes().loadSceneAsync("EN");
    t.step(engine::SceneManager::loadFrames + 2);
    const engine::SceneObject& poster = *t->scenes().activeScene()->rootObjects()[0];
    const auto& target = engine::require(poster.getComponent<engine::ImageTarget>());
    EXPECT_EQ(target.pictureSize.width, 1200u);
    EXPECT_EQ(target.pictureSize.height, 600u);
    EXPECT_FLOAT_EQ(target.printedHeight(), 0.2f);
    EXPECT_FLOAT_EQ(poster.child(0).transform().localScale().x, 0.04f);
    EXPECT_FLOAT_EQ(poster.child(0).transform().localScale().z, 0.02f);
}

}  // namespace
}  // namespace package
