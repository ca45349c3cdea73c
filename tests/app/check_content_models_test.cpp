// --check-content over a copy of the sample package whose English scene shows a model: a model
// that passes is no problem (an optional extension it does not read is a warning line, and the
// check still passes), a broken one is its problem line and status 1.
#include <gtest/gtest.h>

#include <string>

#include "app/app_under_xvfb.h"
#include "support/sample_folders.h"
#include "package/component_table.h"
#include "support/files.h"
#include "support/test_engine.h"
#include "tools/gltf_writer.h"

namespace app_testing {
namespace {

using gltf_writer::Json;

TEST(CheckContentWithModels, AModelPassesOrIsRefusedWithItsLine) {
    struct Case {
        const char* what;
        Json extra;  // members added to the model's JSON
        int exitCode;
        std::string errors;
    };
    const Case cases[] = {
        {"a model", Json::object(), 0, ""},
        {"a model with an extension it ignores", {{"extensionsUsed", {"KHR_materials_sheen"}}}, 0,
         "ar-companion: warning: models/hill.glb: /extensionsUsed/0: extension 'KHR_materials_sheen' is not read; the "
         "model is drawn without it\n"},
        {"a model with a skin", {{"skins", {{{"joints", {0}}}}}}, 1, "ar-companion: models/hill.glb: /skins: skins are not drawn\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::TempDir dir;
        const std::filesystem::path copy = dir.path() / "book";
        std::filesystem::copy(testing_support::sampleFolders().samplePackage, copy, std::filesystem::copy_options::recursive);
        gltf_writer::GltfFile model = gltf_writer::squareModel();
        model.json.update(c.extra);
        std::filesystem::create_directories(copy / "models");
        testing_support::writeFile(copy / "models/hill.glb", model.glb());
        Json scene = Json::parse(testing_support::readFile(copy / "scenes/EN.json"));
        scene["objects"].push_back(
            {{"name", "Hill"}, {"components", {{{"component", "ModelRenderer"}, {"model", "models/hill.glb"}, {"colliders", "fit"}}}}});
        testing_support::writeFile(copy / "scenes/EN.json", scene.dump());
        const AppProcess run = runApp({"--check-content", copy.string()}, {}, 60.0);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_EQ(run.errors, c.errors);
        if (c.exitCode == 0) {
            EXPECT_NE(run.out.find(": no problems\n"), std::string::npos) << run.out;
        }
    }
}

}  // namespace
}  // namespace app_testing
