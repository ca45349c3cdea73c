/*
 * Checks SettingsStore against real files in temporary folders, comparing its entries, its exact
 * log lines, and the names and bytes left on disk. Most tests put the folder into some state first
 * and then construct a store, because loading, setting damage aside and clearing temporary files
 * all happen in the constructor. A store holds its folder until it is destroyed, and another one
 * opened meanwhile can read but not save, so the scopes of the stores matter. Two tests go through
 * TestEngine instead, to cover the save on quit and a restart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "support/child_process.h"
#include "support/files.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::namesIn;
using testing_support::readFile;
using testing_support::runUnprivileged;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;
using testing_support::writeFile;

namespace fs = std::filesystem;

namespace {

// Masks off the file type and keeps the permission bits with setuid, setgid and sticky. A failed
// stat gives 0, so a missing file never passes for one with an expected mode such as 0600.
unsigned modeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

// A config folder of its own and the log of the stores opened on it.
class SettingsFolderTest : public testing::Test {
protected:
    [[nodiscard]] fs::path file() const { return dir.path() / "settings.json"; }
    [[nodiscard]] fs::path backup(int n) const { return dir.path() / ("settings.json.damaged." + std::to_string(n)); }

    // The order matters: `log` keeps a pointer to `sink`, so the sink is built before it and
    // destroyed after it.
    TempDir dir;
    MemoryLogSink sink;
    Log log{&sink};
};

TEST(SettingsStore, KeysSurviveAProcessRestartOnlyOnceSaved) {
    TestEngineOptions options;
    options.persistentSettings = true;
    TestEngine t(options);
    auto& s = t->settings();
    s.setString("Lang", "EN");
    s.setString("Offline", "False");
    EXPECT_TRUE(s.hasKey("Lang"));
    s.deleteKey("Offline");
    EXPECT_FALSE(s.hasKey("Offline"));
    EXPECT_EQ(s.getString("Missing", "fallback"), "fallback");
    t->quit();  // every way out saves first
    EXPECT_EQ(t.app.quitCalls(), 1);
    // Set after the save on quit, so it is in memory only. The restart must drop it, which shows
    // that restarting does not save by itself.
    t->settings().setString("unsaved", "x");
    t.restart();
    EXPECT_EQ(t->settings().getString("Lang"), "EN");
    EXPECT_FALSE(t->settings().hasKey("unsaved"));
    t->settings().deleteAll();
    // Clearing changes the entries in memory; without this save the restart would load "Lang" from
    // the file again.
    t->settings().save();
    t.restart();
    EXPECT_TRUE(t->settings().entries().empty());
}

// The comparison is byte for byte: two spaces of indent, one key a line and a newline at the end.
// The sample has its keys in sorted order because the entries come back as a std::map.
TEST_F(SettingsFolderTest, AFileWrittenByAnEarlierVersionLoadsAndIsWrittenTheSameWay) {
    const std::string earlier = "{\n  \"Lang\": \"AR\",\n  \"Update\": \"2\"\n}\n";
    writeFile(file(), earlier);
    SettingsStore store(log, dir.path());
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_TRUE(store.canSave());
    EXPECT_EQ(store.entries(), (std::map<std::string, std::string>{{"Lang", "AR"}, {"Update", "2"}}));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFile(file()), earlier);
}

// One way to spoil the settings file. `make` creates it at the given path, `problem` is the middle
// part of the expected log line, and `kept` holds the entries that should survive; an empty `kept`
// also selects the "start empty" ending of that line.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
    std::string problem;
    std::map<std::string, std::string> kept;
};

TEST_F(SettingsFolderTest, DamageIsKeptAsideInOneTruthfulLineAndStartUpGoesOn) {
    const std::string start = "; it was kept aside as settings.json.damaged.1 and ";
    // The zero byte case passes its length, since a plain literal would end at the zero: 14 bytes
    // of object, the zero and one brace make 16. The last case grows "{}" to 1,048,577 bytes, one
    // over the cap.
    const std::vector<Damage> cases = {
        {"not json", [](auto& f) { writeFile(f, "{ not json"); }, "is damaged", {}},
        {"an array", [](auto& f) { writeFile(f, "[1, 2]"); }, "is damaged", {}},
        {"empty", [](auto& f) { writeFile(f, ""); }, "is damaged", {}},
        {"text after the object", [](auto& f) { writeFile(f, "{\"Lang\": \"AR\"} {}"); }, "is damaged", {}},
        {"a zero byte inside", [](auto& f) { writeFile(f, std::string("{\"Lang\": \"AR\"}\0{", 16)); }, "is damaged", {}},
        {"values of other types",
         [](auto& f) { writeFile(f, R"({"Lang": "AR", "Count": 3, "Nested": {"a": "b"}, "Offline": "False", "Flag": null})"); },
         R"(has values that are not text under "Count", "Nested", "Flag" (dropped))",
         {{"Lang", "AR"}, {"Offline", "False"}}},
        {"a pipe", [](auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "is not a regular file", {}},
        {"a device", [](auto& f) { fs::create_symlink("/dev/zero", f); }, "is not a regular file", {}},
        {"a folder", [](auto& f) { fs::create_directories(f / "inside"); }, "is not a regular file", {}},
        {"over 1 MiB", [](auto& f) { writeFile(f, "{}"); fs::resize_file(f, 1024 * 1024 + 1); }, "is larger than 1 MiB", {}},
    };
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the backup is number 1 every time.
        TempDir folder;
        const fs::path f = folder.path() / "settings.json";
        c.make(f);
        // symlink_status does not follow links, so the device case counts as a symlink. Comparing
        // types afterwards shows that the link itself was moved, not something made from its
        // target.
        const auto before = fs::symlink_status(f).type();
        // Only regular files are read: opening the pipe would wait for a writer, and /dev/zero has
        // no end.
        const std::string bytes = before == fs::file_type::regular ? readFile(f) : "";
        MemoryLogSink lines;
        Log caseLog(&lines);
        SettingsStore store(caseLog, folder.path());
        const std::string outcome = c.kept.empty() ? "the settings start empty." : "its text settings were kept.";
        EXPECT_EQ(lines.lines(), std::vector<std::string>{"Settings file settings.json " + c.problem + start + outcome});
        EXPECT_EQ(store.entries(), c.kept);
        const fs::path aside = folder.path() / "settings.json.damaged.1";
        EXPECT_EQ(fs::symlink_status(aside).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(readFile(aside), bytes);
        }
        store.setString("Lang", "FR");
        EXPECT_TRUE(store.save());
        // This store opens while `store` still holds the folder, so it only reads. It also logs
        // that the folder is in use, which is harmless here because the lines were compared
        // earlier.
        EXPECT_EQ(SettingsStore(caseLog, folder.path()).getString("Lang"), "FR");
    }
}

TEST_F(SettingsFolderTest, AFileOfExactlyTheSizeCapLoads) {
    const std::string head = "{\"Lang\": \"";
    const std::string tail = "\"}";
    // The head is 10 bytes and the tail 2, so 1,048,564 letters bring the file to exactly
    // 1,048,576 bytes, the largest size that still loads.
    writeFile(file(), head + std::string(1024 * 1024 - head.size() - tail.size(), 'x') + tail);
    SettingsStore store(log, dir.path());
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(store.getString("Lang").size(), 1024u * 1024u - head.size() - tail.size());
}

TEST_F(SettingsFolderTest, EarlierBackupsAreNeverOverwrittenAndTheNewestFiveAreKept) {
    writeFile(dir.path() / "settings.json.damaged", "kept by an earlier version");
    // Each round's store is destroyed before the next one opens, so every round holds the folder
    // and may move the file aside. Numbers go on rising after old backups are removed: round 6
    // drops number 1, and round 7 still writes number 7 and drops number 2.
    for (int n = 1; n <= 7; ++n) {
        writeFile(file(), "damage " + std::to_string(n));
        SettingsStore store(log, dir.path());
        // The sink collects lines over all rounds, so only the last one belongs to this store.
        EXPECT_EQ(sink.lines().back(), "Settings file settings.json is damaged; it was kept aside as settings.json.damaged." +
                                           std::to_string(n) + " and the settings start empty.");
    }
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(fs::exists(backup(n)), n >= 3);
        if (n >= 3) {
            EXPECT_EQ(readFile(backup(n)), "damage " + std::to_string(n));
        }
    }
    // The name without a number is neither counted among the five nor removed.
    EXPECT_EQ(readFile(dir.path() / "settings.json.damaged"), "kept by an earlier version");
}

TEST_F(SettingsFolderTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverReplaced) {
    // Root passes permission checks, so without dropping that privilege the file would simply load
    // and nothing would be denied.
    runUnprivileged(dir.path(), [&] {
        writeFile(file(), R"({"Lang": "AR"})");
        fs::permissions(file(), fs::perms::none);
        SettingsStore store(log, dir.path());
        EXPECT_EQ(sink.lines(), std::vector<std::string>{"Settings file settings.json cannot be read (Permission denied); it "
                                                         "was left in place and the settings start empty, kept in memory only."});
        EXPECT_FALSE(store.canSave());
        store.setString("Lang", "EN");
        EXPECT_FALSE(store.save());
        // Gives the test itself the right to read the file again; the store has already refused to
        // save.
        fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(readFile(file()), R"({"Lang": "AR"})");
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"settings.json"});
    });
}

TEST_F(SettingsFolderTest, AFolderThatCannotBeUsedIsReportedAndNotTakenForAFirstRun) {
    struct Case {
        const char* name;
        fs::perms mode;
        std::string line;
    };
    const fs::path folder = dir.path() / "ar-companion";
    const std::string start = "Settings folder " + folder.string();
    const std::string end = " (Permission denied); the settings start empty, kept in memory only.";
    // Without the execute bit a folder can be opened but its entries cannot be reached; with no
    // bits at all even opening it fails. The two give different log lines.
    const std::vector<Case> cases = {
        {"cannot be searched", fs::perms::owner_read | fs::perms::owner_write, start + " cannot be entered" + end},
        {"no rights at all", fs::perms::none, start + " cannot be opened" + end},
    };
    runUnprivileged(dir.path(), [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            fs::create_directory(folder);
            writeFile(folder / "settings.json", R"({"Lang": "AR"})");
            fs::permissions(folder, c.mode);
            MemoryLogSink lines;
            Log caseLog(&lines);
            SettingsStore store(caseLog, folder);
            EXPECT_EQ(lines.lines(), std::vector<std::string>{c.line});
            EXPECT_FALSE(store.save());
            // The rights come back before the file is read and the folder removed, as both need
            // them. The next case then creates the folder anew under the same path, which the
            // expected lines contain.
            fs::permissions(folder, fs::perms::owner_all);
            EXPECT_EQ(readFile(folder / "settings.json"), R"({"Lang": "AR"})");
            fs::remove_all(folder);
        }
        // The loop has removed `folder`, and a parent without the write bit does not let it be
        // created again.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        SettingsStore store(log, folder);
        EXPECT_EQ(sink.lines(), std::vector<std::string>{start + " could not be created" + end});
        fs::permissions(dir.path(), fs::perms::owner_all);
    });
}

TEST_F(SettingsFolderTest, ADamagedFileThatCannotBeMovedAsideStaysWhereItIs) {
    runUnprivileged(dir.path(), [&] {
        writeFile(file(), "{ damaged");
        // Moving a file needs write permission on its folder, not on the file. Reading still
        // works, so the store sees the damage but cannot rename it.
        fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
        SettingsStore store(log, dir.path());
        EXPECT_EQ(sink.lines(), std::vector<std::string>{"Settings file settings.json is damaged; it could not be kept aside "
                                                         "(Permission denied), so it was left in place and the settings "
                                                         "start empty, kept in memory only."});
        fs::permissions(dir.path(), fs::perms::owner_all);
        store.setString("Lang", "EN");
        EXPECT_FALSE(store.save());  // even now that it could: the damaged file is the only copy
        EXPECT_EQ(readFile(file()), "{ damaged");
        EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"settings.json"});
    });
}

TEST_F(SettingsFolderTest, SavingKeepsTheModeOfTheFileItReplaces) {
    // Mode 0444 matters most: an unprivileged write into such a file would be refused, so the save
    // has to put a new file in its place. The trace prints the mode in decimal, 384 for 0600.
    for (unsigned mode : {0600u, 0640u, 0604u, 0444u}) {
        SCOPED_TRACE(mode);
        writeFile(file(), "{}");
        // Set explicitly, because the umask affects the mode a file is created with.
        ASSERT_EQ(::chmod(file().c_str(), mode), 0);
        SettingsStore store(log, dir.path());
        store.setString("Lang", "GE");
        ASSERT_TRUE(store.save());
        EXPECT_EQ(modeOf(file()), mode);
        EXPECT_EQ(readFile(file()), "{\n  \"Lang\": \"GE\"\n}\n");
        // Leaves no file behind, so the save after the loop has no mode to copy.
        fs::remove(file());
    }
    SettingsStore first(log, dir.path());
    ASSERT_TRUE(first.save());
    EXPECT_EQ(modeOf(file()), 0600u);  // a first file is private to the user
}

TEST_F(SettingsFolderTest, TemporaryFilesOfEarlierSavesAreRemovedAndNothingElse) {
    writeFile(dir.path() / "settings.json.tmp", "{\"Lang\": ");               // an earlier version's crash
    writeFile(dir.path() / "settings.json.tmp-k3x9a0qz", "{\"Lang\": \"A");  // a killed save
    writeFile(dir.path() / "settings.json.tmp-notours!", "someone else's");
    fs::create_directory(dir.path() / "settings.json.tmp-abcdefgh");
    // The suffix of the killed save is eight lowercase letters and digits. "notours!" is also
    // eight characters long but has a "!", and "abcdefgh" fits but is a folder, so both stay.
    SettingsStore store(log, dir.path());
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"settings.json.tmp-notours!", "settings.json.tmp-abcdefgh"}));
}

TEST_F(SettingsFolderTest, ANameInTheWayOfTemporaryFilesBlocksNoSave) {
    fs::create_directory(dir.path() / "settings.json.tmp");
    SettingsStore store(log, dir.path());
    store.setString("Lang", "EN");
    ASSERT_TRUE(store.save());
    // The second save replaces an existing file, where the first one created it.
    ASSERT_TRUE(store.save());
    EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"settings.json", "settings.json.tmp"}));
}

TEST_F(SettingsFolderTest, AFailedSaveSaysWhyAndLeavesNoTemporaryFile) {
    SettingsStore store(log, dir.path());
    // Made after the store has opened, since at start it would have been moved aside as damage. A
    // file cannot be renamed over a folder, hence the reason in the log line.
    fs::create_directories(file() / "inside");  // something took the file's name since start
    store.setString("Lang", "EN");
    EXPECT_FALSE(store.save());
    EXPECT_EQ(sink.lines(), std::vector<std::string>{"Settings could not be saved: Is a directory"});
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"settings.json"});
}

TEST(SettingsStore, TheExitSaveWritesTextThatIsNotValidUtf8AndSaysSo) {
    TestEngineOptions options;
    options.persistentSettings = true;
    TestEngine t(options);
    t->settings().setString("Lang", "EN");
    // The byte E9 opens a three-byte sequence that never continues, and FF occurs nowhere in
    // UTF-8. Each turns into the three bytes EF BF BD, in keys as well as in values, so the second
    // entry comes back under a changed key.
    t->settings().setString("Name", "caf\xe9");
    t->settings().setString("bad\xff", "x");
    EXPECT_NO_THROW(t->quit());
    EXPECT_EQ(t.app.quitCalls(), 1);
    EXPECT_EQ(t.log.lines(), std::vector<std::string>{"Settings under \"Name\", \"bad\\xff\" are not valid UTF-8; "
                                                      "each ill-formed byte was saved as U+FFFD."});
    t.restart();
    EXPECT_EQ(t->settings().entries(), (std::map<std::string, std::string>{
                                           {"Lang", "EN"}, {"Name", "caf\xef\xbf\xbd"}, {"bad\xef\xbf\xbd", "x"}}));
}

TEST_F(SettingsFolderTest, ASecondStoreOnTheFolderReadsItButNeverWritesIt) {
    SettingsStore first(log, dir.path());
    first.setString("Lang", "AR");
    ASSERT_TRUE(first.save());
    {
        SettingsStore second(log, dir.path());
        EXPECT_EQ(sink.lines(), std::vector<std::string>{"Settings folder " + dir.path().string() +
                                                         " is in use by another instance; this one keeps its settings in "
                                                         "memory and does not save them."});
        EXPECT_EQ(second.getString("Lang"), "AR");
        second.setString("Lang", "EN");
        EXPECT_FALSE(second.save());
        // Reads the disk through another store, to show that the refused save changed only the
        // memory of `second`.
        EXPECT_EQ(SettingsStore(log, dir.path()).getString("Lang"), "AR");
    }
    writeFile(file(), "{ damaged by hand");
    sink.clear();
    // `first` still holds the folder, so this store may not move the damaged file aside either.
    SettingsStore third(log, dir.path());
    EXPECT_EQ(sink.lines().back(), "Settings file settings.json is damaged; it was left in place for the instance that "
                                   "holds the folder and the settings start empty, kept in memory only.");
    EXPECT_EQ(readFile(file()), "{ damaged by hand");
}

TEST_F(SettingsFolderTest, TheFolderIsFreeAgainOnceItsStoreIsGone) {
    { SettingsStore first(log, dir.path()); }
    // The first store ended with its block, which released the folder; while it lived, this one
    // could not save and would have logged a line.
    SettingsStore next(log, dir.path());
    EXPECT_TRUE(next.canSave());
    EXPECT_TRUE(sink.lines().empty());
}

}  // namespace
