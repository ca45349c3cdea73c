// The caption bar's table: the font a file's "font" field names is the one the table's options
// give, asked of them on the engine the bar is built into; without the option the field sets
// none. Its look is read field by field.
#include "ar/ar_tables.h"

#include <gtest/gtest.h>

#include <memory>

#include "ar/caption_bar.h"
#include "platform/engine/default_faces.h"
#include "support/checked_scene.h"

namespace ar {
namespace {

const char* const barScene = R"({"language": "EN", "objects": [{"name": "Captions", "components": [
    {"component": "UiRect"}, {"component": "CaptionBar", "font": "paragraph", "fontSize": 30, "marginBottom": 12}]}]})";

const CaptionBar& barBuiltWith(testing_support::TestEngine& t, const ArTableOptions& options) {
    auto registry = std::make_shared<package::ComponentRegistry>();
    package::addPlatformTables(*registry);
    addArTables(*registry, options);
    engine::Scene* scene = testing_support::loadCheckedScene(t, testing_support::oneSceneFiles(barScene), registry);
    return engine::require(engine::require(scene).rootObjects()[0]->getComponent<CaptionBar>());
}

TEST(CaptionBarTable, ABarTakesTheFontTheOptionsGiveAndItsLookFromTheFile) {
    testing_support::TestEngine t;
    const engine::Font* font = engine::addDefaultFaces(t->fonts());
    ArTableOptions options;
    options.captionFont = [&](engine::Engine& e) {
        EXPECT_EQ(&e, &*t);
        return font;
    };
    const CaptionBar& bar = barBuiltWith(t, options);
    EXPECT_EQ(bar.font, font);
    EXPECT_EQ(bar.style.fontSize, 30);
    EXPECT_FLOAT_EQ(bar.style.marginBottom, 12.0f);
}

TEST(CaptionBarTable, WithoutTheOptionTheFontFieldSetsNoFont) {
    testing_support::TestEngine t;
    EXPECT_EQ(barBuiltWith(t, {}).font, nullptr);
}

}  // namespace
}  // namespace ar
