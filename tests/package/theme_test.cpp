// The theme: colours in each written form, a file laid over the defaults, and theme references
// of a scene resolved to the package's entries when it loads.
#include "package/theme.h"

#include <gtest/gtest.h>

#include <optional>

#include "content/content_tables.h"
#include "platform/engine/ui.h"
#include "platform/text.h"
#include "support/checked_scene.h"

namespace package {
namespace {

using nlohmann::json;

// A form that cannot be read comes back as nullopt, so a bad colour is never clamped or half read.
// The trace prints the written value, which tells the table's rows apart when one fails.
TEST(Theme, ColoursReadInEachWrittenForm) {
    struct Case {
        json written;
        std::optional<engine::Color> read;
    };
    // Hex needs the '#' and six or eight digits, in either case. Six leave alpha at 1; in
    // "#ff000080" the last pair, 0x80, is the alpha 128 / 255. An array's numbers are taken as
    // they stand, without dividing by 255, and three numbers are refused because alpha has no
    // default there.
    const Case cases[] = {
        {"#000000", engine::Color{0, 0, 0, 1}},
        {"#FFFFFF", engine::Color::white},
        {"#ff000080", engine::Color{1, 0, 0, 128.0f / 255.0f}},
        {json::array({0.25, 0.5, 0.75, 1}), engine::Color{0.25f, 0.5f, 0.75f, 1}},
        {"#FFF", std::nullopt},
        {"FFFFFF", std::nullopt},
        {"#FFFFFG", std::nullopt},
        {"#FFFFFFF", std::nullopt},
        {json::array({0.25, 0.5, 0.75}), std::nullopt},
        {json::array({0.25, 0.5, 0.75, -0.1}), std::nullopt},
        {json::array({0.25, 0.5, "x", 1}), std::nullopt},
        {5, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.dump());
        EXPECT_EQ(parseColor(c.written), c.read);
    }
}

TEST(Theme, AFileIsLaidOverTheDefaultsAndAFaultyEntryKeepsItsDefault) {
    Problems problems;
    // "ink" is no colour, so it costs one problem and nothing else. "river" is a name the app's
    // own list below does not hold, yet it is accepted without a problem.
    const Theme t = readTheme(json{{"palette", {{"primary", "#102030"}, {"text", "ink"}, {"river", "#0000FF"}}},
                                   {"type", {{"body", 34}}}},
                              "theme.json", problems);
    // Asserted rather than expected, because the next line indexes the first problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].pointer, "/palette/text");
    // Each hex pair is divided by 255, so 0x10 gives 16 / 255. The "theme:" prefix is optional in
    // a lookup, as the next line shows.
    EXPECT_EQ(t.color("theme:primary"), (engine::Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
    EXPECT_EQ(t.color("text"), defaultTheme().color("text"));
    EXPECT_EQ(t.color("theme:river"), engine::Color::blue);
    EXPECT_EQ(t.size("theme:type.body"), 34.0f);
    EXPECT_EQ(t.size("theme:type.title"), defaultTheme().size("type.title"));
    // A size is found only under its group: "body" alone and an unknown group give nullopt, not a
    // default.
    EXPECT_EQ(t.size("theme:body"), std::nullopt);
    EXPECT_EQ(t.size("theme:colour.body"), std::nullopt);
}

TEST(Theme, EveryEntryTheAppReadsHasADefault) {
    const Theme& t = defaultTheme();
    for (const char* colour : {"background", "surface", "surfaceVariant", "primary", "primaryPressed", "onPrimary", "text",
                               "textMuted", "outline", "pressed", "selected", "switchOff", "knob", "scrim", "shadow"})
        EXPECT_TRUE(t.color(colour)) << colour;
    // value_or(0) makes a missing size fail the same check as a size of zero.
    for (const char* size : {"type.title", "type.body", "type.label", "spacing.medium", "radius.button", "radius.card",
                             "radius.dialog", "radius.entry", "radius.shadow"})
        EXPECT_GT(t.size(size).value_or(0.0f), 0.0f) << size;
}

TEST(Theme, ASceneNamesEntriesThatAreResolvedWhenItLoads) {
    PackageFiles files = testing_support::oneSceneFiles(R"({"language": "EN", "objects": [{"name": "Card", "components": [
        {"component": "UiRect"},
        {"component": "UiImage", "color": "theme:primary"},
        {"component": "RightToLeftLabel", "color": "theme:text", "fontSize": "theme:type.body"}]}]})");
    // The file sets primary and body but leaves out text, so the label below takes its size from
    // the file and its colour from the defaults in one load.
    files["theme.json"] = R"({"palette": {"primary": "#FF0000"}, "type": {"body": 40}, "radius": {"card": 12}})";
    auto registry = std::make_shared<ComponentRegistry>();
    content::addAppTables(*registry);
    testing_support::TestEngine t;
    engine::Scene* scene = testing_support::loadCheckedScene(t, files, registry);
    ASSERT_NE(scene, nullptr);
    const engine::SceneObject& card = *scene->rootObjects()[0];
    EXPECT_EQ(engine::require(card.getComponent<engine::UiImage>()).color, engine::Color::red);
    const auto& label = engine::require(card.getComponent<engine::RightToLeftLabel>());
    EXPECT_EQ(label.color, defaultTheme().color("text"));
    EXPECT_EQ(label.fontSize, 40);
}

}  // namespace
}  // namespace package
