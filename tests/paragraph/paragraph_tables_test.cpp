// The paragraph panel's table: the font a file's "font" field names is the one the table's
// options give, asked of them on the engine the panel is built into, with its material; a line
// width then scales the text by that font. Without the option the field sets no font and a line
// width leaves the scale alone.
#include "paragraph/paragraph_tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "paragraph/pragraph3d.h"
#include "platform/engine/default_faces.h"
#include "support/checked_scene.h"

namespace paragraph {
namespace {

const char* const panelScene = R"({"language": "EN", "objects": [{"name": "Intro", "components": [
    {"component": "Pragraph3D", "lines": ["A line of the intro"], "fontSize": 40, "font": "paragraph",
     "lineWidth": 0.8}]}]})";

TEST(ParagraphTables, APanelTakesTheFontTheOptionsGiveAndIsScaledByIt) {
    testing_support::TestEngine t;
    const engine::Font* font = engine::addDefaultFaces(t->fonts());
    const auto material = std::make_shared<engine::Material>();
    int asked = 0;
    ParagraphTableOptions options;
    options.font = [&](engine::Engine& e) {
        EXPECT_EQ(&e, &*t);
        ++asked;
        return ParagraphFont{font, material};
    };
    auto registry = std::make_shared<package::ComponentRegistry>();
    package::addPlatformTables(*registry);
    addParagraphTables(*registry, options);
    engine::Scene* scene = testing_support::loadCheckedScene(t, testing_support::oneSceneFiles(panelScene), registry);
    ASSERT_NE(scene, nullptr);
    const Pragraph3D& panel = engine::require(scene->rootObjects()[0]->getComponent<Pragraph3D>());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(panel.font, font);
    EXPECT_EQ(panel.fontMaterial, material);
    EXPECT_GT(panel.fontScale, 0.0f);
    EXPECT_NE(panel.fontScale, 1.0f);
}

TEST(ParagraphTables, WithoutTheOptionTheFontFieldSetsNoFont) {
    testing_support::TestEngine t;
    auto registry = std::make_shared<package::ComponentRegistry>();
    package::addPlatformTables(*registry);
    addParagraphTables(*registry);
    engine::Scene* scene = testing_support::loadCheckedScene(t, testing_support::oneSceneFiles(panelScene), registry);
    ASSERT_NE(scene, nullptr);
    const Pragraph3D& panel = engine::require(scene->rootObjects()[0]->getComponent<Pragraph3D>());
    EXPECT_EQ(panel.font, nullptr);
    EXPECT_FLOAT_EQ(panel.fontScale, 1.0f);
}

}  // namespace
}  // namespace paragraph
