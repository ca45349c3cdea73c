// A remembered pass holds while the checked folders hold the same files: the same stamps pass
// without hashing, a new stamp over the same bytes passes after hashing, and any other change
// (a size, new bytes behind a new time, a file added) asks for a check. A memory that is cut,
// edited, or of another checker or folder is never trusted.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "package/check_memo.h"
#include "support/files.h"
#include "support/test_engine.h"

namespace {

namespace fs = std::filesystem;

// Checks when a stored pass may stand in for a new check. Each test stores a pass with
// rememberPass, changes the files, the memory or the settings, and asks again with recalled. Each
// of these calls builds a new CheckMemo over the same cache folder, so a result can't come from an
// object kept in between. The member dir must stay declared before the two folder paths, which are
// made from it.
class CheckMemoTest : public ::testing::Test {
public:
    // The change table calls this again for each case. It writes over changed files and restores
    // removed ones, but leaves added files in place.
    void SetUp() override {
        fs::create_directories(package / "scenes");
        testing_support::writeFile(package / "package.json", R"({"name": "p"})");
        testing_support::writeFile(package / "scenes" / "EN.json", R"({"objects": []})");
        fs::create_directories(generated);
        testing_support::writeFile(generated / "target-1.png", "page");
    }

    package::CheckMemo memo(const std::string& checker = "checker 1") const {
        return package::CheckMemo(dir.path() / "cache", checker, {package, generated});
    }
    // Remembers a pass with one warning, as the first start after a check does.
    void rememberPass() const {
        package::CheckMemo first = memo();
        // Nothing may be recalled yet, so a test that calls this twice must remove or spoil the
        // stored memory in between.
        ASSERT_FALSE(first.recall());
        first.remember(warnings);
    }
    [[nodiscard]] bool recalled() const {
        package::CheckMemo again = memo();
        const std::optional<package::Problems> got = again.recall();
        if (got) {
            EXPECT_EQ(*got, warnings);
        }
        return got.has_value();
    }

    testing_support::TempDir dir;
    // The member does not hide the namespace package: a name before :: is looked up only among
    // namespaces, types and templates.
    const fs::path package = dir.path() / "package";
    const fs::path generated = dir.path() / "targets";
    // The line break in the message checks that a text of several lines comes back whole.
    const package::Problems warnings{{"models/a.glb", "", "uses KHR_x, which is ignored\nsecond line"}};
};

TEST_F(CheckMemoTest, AnUnchangedPackageIsRecalledWithItsWarnings) {
    rememberPass();
    EXPECT_TRUE(recalled());
    EXPECT_TRUE(recalled());
}

TEST_F(CheckMemoTest, EachChangeOfTheFilesAsksForACheck) {
    // Counts from the file's present time, so the stamp moves even if a rewrite falls within one
    // clock tick. It must run after the write, which sets the time itself.
    const auto later = [](const fs::path& file) { fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5)); };
    const struct {
        const char* change;
        std::function<void(const CheckMemoTest&)> make;
        bool stillPasses;
    } cases[] = {
        {"a file of another size", [](const CheckMemoTest& t) { testing_support::writeFile(t.package / "package.json", R"({"name": "pq"})"); }, false},
        {"the same bytes at a new time",
         [&](const CheckMemoTest& t) { later(t.package / "scenes" / "EN.json"); }, true},
        {"other bytes of the same size at a new time",
         [&](const CheckMemoTest& t) {
             // Both texts are 13 bytes long, so the size can't give the change away.
             testing_support::writeFile(t.package / "package.json", R"({"name": "q"})");
             later(t.package / "package.json");
         },
         false},
        {"a generated page rewritten", [&](const CheckMemoTest& t) {
             testing_support::writeFile(t.generated / "target-1.png", "PAGE");
             later(t.generated / "target-1.png");
         }, false},
        {"a file added", [](const CheckMemoTest& t) { testing_support::writeFile(t.package / "scenes" / "AR.json", "{}"); }, false},
        {"a file removed", [](const CheckMemoTest& t) { fs::remove(t.generated / "target-1.png"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SetUp();
        // SetUp has restored the remembered bytes, so an older memory could be recalled here and
        // rememberPass would stop at its first assertion.
        fs::remove_all(dir.path() / "cache");
        fs::remove(package / "scenes" / "AR.json");
        rememberPass();
        // The memory holds before the change, so a refusal after it comes from the change.
        ASSERT_TRUE(recalled());
        c.make(*this);
        EXPECT_EQ(recalled(), c.stillPasses);
    }
}

TEST_F(CheckMemoTest, ADamagedOrForeignMemoryIsIgnoredAndRewritten) {
    const struct {
        const char* damage;
        std::function<void(std::string&)> edit;
    } cases[] = {
        {"cut short", [](std::string& m) { m.resize(m.size() / 2); }},
        {"one byte changed", [](std::string& m) { m[m.size() / 2] ^= 0x20; }},
        {"empty", [](std::string& m) { m.clear(); }},
        {"another program's file", [](std::string& m) { m = "{\"not\": \"a memory\"}\n"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        fs::remove_all(dir.path() / "cache");
        rememberPass();
        const fs::path file = memo().file();
        std::string bytes = testing_support::readFile(file);
        c.edit(bytes);
        testing_support::writeFile(file, bytes);
        EXPECT_FALSE(recalled());
        // The new pass is written over the damaged file, which must not stand in its way.
        rememberPass();
        EXPECT_TRUE(recalled());
    }
}

TEST_F(CheckMemoTest, AnotherCheckerOrFolderRemembersApart) {
    rememberPass();
    package::CheckMemo other = memo("checker 2");
    EXPECT_FALSE(other.recall());
    package::CheckMemo elsewhere(dir.path() / "cache", "checker 1", {package});
    // Same cache and checker, but one folder where the remembered pass had two.
    EXPECT_FALSE(elsewhere.recall());
    EXPECT_TRUE(recalled());
}

}  // namespace
