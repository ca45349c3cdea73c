// The families a font library found are found again from its memory, without fontconfig, while
// the font set they rest on is as it was; a changed file or folder of that set, a damaged
// memory or a remembered file that is gone sends the library back to fontconfig.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/engine/font.h"
#include "platform/engine/font_lookup_memo.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

class FontLookupMemoTest : public ::testing::Test {
protected:
    // The file fontconfig gives for `family` (through a library without a memory).
    static std::string installedFile(std::string_view family) {
        engine::FontLibrary fonts;
        const engine::FontLoad load = fonts.addFamily("face", family);
        return load ? load.font->path() : std::string();
    }

    testing_support::TempDir dir;
    const fs::path memo = dir.path() / "fonts.memo";
    const fs::path watched = dir.path() / "fonts.conf";
};

TEST_F(FontLookupMemoTest, AnAnswerHoldsWhileWhatItRestsOnIsUnchanged) {
    testing_support::writeFile(watched, "<fontconfig/>");
    engine::FontLookupMemo first(memo);
    const engine::FontLookup answer{true, "/fonts/a.ttf", 2};
    first.remember("Some Sans", answer, {watched});
    first.remember("Missing Sans", {}, {watched});
    {
        engine::FontLookupMemo again(memo);
        // A remembered file that is gone is asked again; a family that is not installed is known.
        EXPECT_EQ(again.find("Some Sans"), std::nullopt);
        EXPECT_EQ(again.find("Missing Sans"), engine::FontLookup{});
        EXPECT_EQ(again.find("Other Sans"), std::nullopt);
    }
    const std::string real = installedFile("DejaVu Sans");
    ASSERT_FALSE(real.empty());
    first.remember("Some Sans", {true, real, 0}, {watched});
    EXPECT_EQ(engine::FontLookupMemo(memo).find("Some Sans"), (engine::FontLookup{true, real, 0}));

    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"the configuration rewritten", [&] { testing_support::writeFile(watched, "<fontconfig><dir/></fontconfig>"); }},
        {"the configuration touched",
         [&] { fs::last_write_time(watched, fs::last_write_time(watched) + std::chrono::seconds(3)); }},
        {"the configuration removed", [&] { fs::remove(watched); }},
        {"the memory damaged", [&] { testing_support::writeFile(memo, testing_support::readFile(memo).substr(1)); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        testing_support::writeFile(watched, "<fontconfig/>");
        engine::FontLookupMemo(memo).remember("Some Sans", {true, real, 0}, {watched});
        ASSERT_TRUE(engine::FontLookupMemo(memo).find("Some Sans"));
        c.make();
        EXPECT_EQ(engine::FontLookupMemo(memo).find("Some Sans"), std::nullopt);
    }
}

// The library opens what its memory says, and remembers what fontconfig finds.
TEST_F(FontLookupMemoTest, TheLibraryOpensTheRememberedFaceAndRemembersNewOnes) {
    const std::string sans = installedFile("DejaVu Sans"), mono = installedFile("DejaVu Sans Mono");
    ASSERT_FALSE(sans.empty());
    ASSERT_FALSE(mono.empty());
    {
        engine::FontLibrary fonts;
        fonts.rememberLookupsIn(memo);
        const engine::FontLoad load = fonts.addFamily("face", "DejaVu Sans");
        ASSERT_TRUE(load);
        EXPECT_EQ(load.font->path(), sans);
    }
    EXPECT_EQ(engine::FontLookupMemo(memo).find("DejaVu Sans"), (engine::FontLookup{true, sans, 0}));
    // A memory that says otherwise (on a font set of no files) is what the library follows.
    engine::FontLookupMemo(memo).remember("DejaVu Sans", {true, mono, 0}, {});
    engine::FontLibrary fonts;
    fonts.rememberLookupsIn(memo);
    const engine::FontLoad load = fonts.addFamily("face", "DejaVu Sans");
    ASSERT_TRUE(load);
    EXPECT_EQ(load.font->path(), mono);
}

}  // namespace
