// The renderer's GPU copies of models go back when nothing loaded shows them: when the content
// releases unused assets, and when a new scene replaces the loaded ones (a language scene's
// load). The store's bookkeeping runs here over a GPU that only counts what it holds, so the
// memory can be read back exactly; the window tests draw through the OpenGL one. A texture the
// PNG codec refuses is named in one log line and left out, before anything reaches the GPU.
#include "platform/backends/desktop/renderer/model_store.h"

#include <gtest/gtest.h>

#include "platform/backends/desktop/png_image.h"
#include "platform/engine/assets.h"
#include "platform/engine/model_renderer.h"
#include "support/block_models.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace engine {
namespace {

// Holds one buffer of 1000 bytes per primitive of a model, and counts what is live.
class CountingGpu final : public ModelGpu {
public:
    GpuModel upload(const Model& model) override {
        GpuModel gpu;
        for (const ModelMesh& mesh : model.meshes) {
            gpu.meshes.emplace_back(mesh.primitives.size());
            gpu.buffers += mesh.primitives.size();
            gpu.bytes += 1000 * mesh.primitives.size();
        }
        liveBytes += gpu.bytes;
        return gpu;
    }
    void release(GpuModel& gpu) override {
        liveBytes -= gpu.bytes;
        gpu = {};
    }
    std::size_t liveBytes = 0;
};

// What the renderer does with the store: copies made as models are drawn, freed when the
// content releases unused assets, the scenes watched at each drawn frame.
class DrawingModule final : public EngineModule {
public:
    explicit DrawingModule(ModelStore& store) : store_(store) {}
    void draw(Engine& engine) override {
        store_.watchScenes(engine);
        for (SceneObject* root : engine.allRoots())
            for (const ModelRenderer* r : root->componentsInChildren<ModelRenderer>(true))
                if (r->model) (void)store_.get(r->model);
    }
    void releaseUnusedAssets(Engine& engine) override { store_.releaseUnused(engine); }

private:
    ModelStore& store_;
};

// A model of its own (one mesh of one primitive).
ModelRef oneBlock() { return std::make_shared<Model>(*testing_support::twoBlocks()); }

class ModelMemoryTest : public ::testing::Test {
protected:
    void SetUp() override { t->addModule(drawing); }

    // A scene of one object per model.
    void registerScene(const std::string& name, std::vector<ModelRef> models) {
        t->scenes().registerScene(name, [models](Engine& e, Scene&) {
            for (const ModelRef& m : models) e.createObject("Model").addComponent<ModelRenderer>().model = m;
        });
    }
    void load(const std::string& name) {
        t->scenes().loadSceneAsync(name);
        t.step(SceneManager::loadFrames + 3);
    }

    testing_support::TestEngine t;
    CountingGpu gpu;
    ModelStore store{gpu};
    DrawingModule drawing{store};
};

TEST_F(ModelMemoryTest, ALanguageSceneSwitchFreesTheModelsOnlyTheOldSceneShowed) {
    const ModelRef shared = oneBlock(), onlyFirst = oneBlock(), onlySecond = oneBlock();
    registerScene("EN", {shared, onlyFirst, onlyFirst});
    registerScene("GE", {shared, onlySecond});
    load("EN");
    EXPECT_EQ(store.memory().models, 2u) << "a model shown twice is held once";
    EXPECT_EQ(store.memory().bytes, 2000u);
    EXPECT_EQ(gpu.liveBytes, 2000u);
    const std::size_t uploads = store.memory().uploads;
    t.step(10);
    EXPECT_EQ(store.memory().uploads, uploads) << "drawing again uploads nothing";

    load("GE");
    EXPECT_EQ(store.memory().models, 2u) << "the first scene's own model went, the second's came";
    EXPECT_EQ(gpu.liveBytes, 2000u);
    EXPECT_EQ(store.memory().uploads, uploads + 1) << "the model both scenes show stayed on the GPU";
}

TEST_F(ModelMemoryTest, ReleasingUnusedAssetsFreesWhatNoLoadedSceneShowsAndKeepsWhatAHiddenOneDoes) {
    const ModelRef kept = oneBlock(), hidden = oneBlock(), dropped = oneBlock();
    registerScene("EN", {kept, hidden, dropped});
    load("EN");
    ASSERT_EQ(gpu.liveBytes, 3000u);
    SceneObject* hiddenObject = nullptr;
    SceneObject* droppedObject = nullptr;
    for (SceneObject* root : t->allRoots()) {
        const ModelRenderer* r = root->getComponent<ModelRenderer>();
        if (r && r->model == hidden) hiddenObject = root;
        if (r && r->model == dropped) droppedObject = root;
    }
    ASSERT_TRUE(hiddenObject && droppedObject);
    hiddenObject->setActive(false);
    hiddenObject->getComponent<ModelRenderer>()->setEnabled(false);
    t->destroyNow(*droppedObject);
    t.step();
    EXPECT_EQ(gpu.liveBytes, 3000u) << "nothing goes before the content asks";

    releaseUnusedAssets(*t);
    EXPECT_EQ(gpu.liveBytes, 2000u);
    EXPECT_EQ(store.memory().bytes, 2000u);
    EXPECT_EQ(store.memory().buffers, 2u);
    EXPECT_EQ(store.memory().models, 2u) << "an inactive object's disabled model is still in use";
}

TEST_F(ModelMemoryTest, AModelNobodyHoldsIsFreedByTheSweep) {
    registerScene("EN", {});
    load("EN");
    {
        ModelRef gone = oneBlock();
        (void)store.get(gone);
        EXPECT_EQ(gpu.liveBytes, 1000u);
    }
    store.sweep();
    EXPECT_EQ(gpu.liveBytes, 0u);
    EXPECT_EQ(store.memory().models, 0u);
}

// The PNG bytes of a grey picture of `width` x `height`.
std::vector<std::uint8_t> greyPng(int width, int height) {
    testing_support::TempDir dir;
    std::string error;
    const RgbImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3, 90)};
    EXPECT_TRUE(writePng(dir.path() / "grey.png", image, error)) << error;
    const std::string bytes = testing_support::readFile(dir.path() / "grey.png");
    return {bytes.begin(), bytes.end()};
}

TEST(GlModelGpu, ATextureTheCodecRefusesIsNamedAndLeftOut) {
    const PictureLimits small{1u << 20, 32, 32};
    const std::vector<std::uint8_t> eightByEight = greyPng(8, 8);
    const struct {
        const char* what;
        std::vector<std::uint8_t> png;
        PictureLimits limits;
        std::string reason;  // after "could not be read ("; a reason cut short ends in '*'
    } cases[] = {
        {"not a PNG", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}, small, "it is not a PNG picture (*"},
        {"wider than the caps", greyPng(33, 8), small,
         "it is 33x8 pixels, more than the 32x32 a picture may have); drawn without it"},
        {"a larger file than the caps", eightByEight, {10, 32, 32},
         "it is " + std::to_string(eightByEight.size()) + " bytes, more than the 10 a picture file may have); drawn without it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryLogSink sink;
        const Log log(&sink);
        GlModelGpu gpu(log, c.limits);
        // A model of textures alone: nothing in it reaches the GPU when its pictures are refused.
        Model model;
        model.source = "models/paint.glb";
        model.textures.push_back({"bark", c.png, 8, 8});
        GpuModel copy = gpu.upload(model);
        ASSERT_EQ(copy.textures.size(), 1u);
        EXPECT_EQ(copy.textures[0].id, 0u) << "drawn untextured";
        EXPECT_EQ(copy.bytes, 0u);
        ASSERT_EQ(sink.lines().size(), 1u);
        const std::string line = "Model 'models/paint.glb': texture 'bark' could not be read (" + c.reason;
        if (line.ends_with('*'))
            EXPECT_EQ(sink.lines()[0].substr(0, line.size() - 1), line.substr(0, line.size() - 1)) << sink.lines()[0];
        else
            EXPECT_EQ(sink.lines()[0], line);
    }
}

}  // namespace
}  // namespace engine
