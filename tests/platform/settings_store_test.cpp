/*
 * Runs the settings store against real files: a restart, damaged files, and a process killed while
 * saving. Changes stay in memory until a save writes settings.json, and a new store on the same
 * folder reads that file back. The kill test forks a child, so it needs a POSIX system.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/test_engine.h"

using namespace engine;
using testing_support::TempDir;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

namespace {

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
    // Set after quit() has saved, and restart() does not save, so this key is lost.
    t->settings().setString("unsaved", "x");
    t.restart();
    EXPECT_EQ(t->settings().getString("Lang"), "EN");
    EXPECT_FALSE(t->settings().hasKey("unsaved"));
    t->settings().deleteAll();
    t->settings().save();
    t.restart();
    EXPECT_TRUE(t->settings().entries().empty());
}

TEST(SettingsStore, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken JSON, a top level that is no object, a value that is no string, and an empty file all
    // count as damage.
    const char* damaged[] = {"{ not json", "[1, 2]", "{\"Lang\": 3}", ""};
    for (const char* text : damaged) {
        TempDir dir;
        { std::ofstream(dir.path() / "settings.json") << text; }
        MemoryLogSink sink;
        Log log(&sink);
        SettingsStore store(log, dir.path());
        EXPECT_TRUE(store.entries().empty()) << text;
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "settings.json.damaged")) << text;
        // Asserted, not expected, because the next line indexes the first entry.
        ASSERT_EQ(sink.lines().size(), 1u) << text;
        EXPECT_EQ(sink.lines()[0], "Settings file settings.json is damaged; it was kept aside as settings.json.damaged and the settings start empty.");
        store.setString("Lang", "AR");
        EXPECT_TRUE(store.save());
        SettingsStore again(log, dir.path());
        EXPECT_EQ(again.getString("Lang"), "AR");
    }
}

TEST(SettingsStore, AProcessKilledWhileSavingLeavesTheOldOrTheNewFile) {
    TempDir dir;
    MemoryLogSink sink;
    Log log(&sink);
    {
        // Puts a complete file in place before the first kill, so "generation" must be found in
        // every round.
        SettingsStore first(log, dir.path());
        first.setString("generation", "0");
        ASSERT_TRUE(first.save());
    }
    for (int round = 0; round < 5; ++round) {
        // The child reports through this pipe when it is well into its saving loop.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            SettingsStore store(log, dir.path());
            // A large payload makes a save take longer, so the kill is more likely to land inside
            // one.
            std::string big(64 * 1024, 'x');
            // The child must never leave this loop: it would go on running the test in a second
            // process, and its copy of the TempDir would be destroyed too.
            for (int i = 1;; ++i) {
                store.setString("generation", std::to_string(i));
                store.setString("payload", big);
                store.save();
                if (i == 3) (void)!write(ready[1], "r", 1);
            }
        }
        // With the parent's write end closed, read() returns 0 if the child dies early, instead of
        // blocking forever.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);  // the child is now saving in a loop
        kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing writes to the file while it is
        // examined.
        waitpid(child, nullptr, 0);
        close(ready[0]);

        std::ifstream in(dir.path() / "settings.json");
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, a torn file gives a discarded value, for which is_object() is
        // false.
        auto doc = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(doc.is_object()) << "torn file after kill in round " << round;
        SettingsStore after(log, dir.path());
        EXPECT_TRUE(after.hasKey("generation"));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.damaged"));
    }
}

}  // namespace
