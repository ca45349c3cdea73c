// The settings store across processes: kills in the middle of a save, and two instances on one
// config folder. The other processes are forked copies of this test (see ChildProcess) that run
// a store; they report each step as a line, and the test waits only on those lines and on exits.
//
// ARC_SETTINGS_KILLS sets the number of kills (50 by default; `make kill-test` runs 1,000).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "platform/engine/settings_text.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/test_engine.h"

using namespace engine;
using testing_support::ChildProcess;
using testing_support::LineChannel;
using testing_support::namesIn;
using testing_support::readFile;
using testing_support::TempDir;

namespace fs = std::filesystem;

namespace {

// Each line of the store's log reaches the parent as "log: " + line.
class ChannelLogSink final : public LogSink {
public:
    explicit ChannelLogSink(LineChannel& channel) : channel_(channel) {}
    void writeLine(std::string_view line) override { channel_.writeLine("log: " + std::string(line)); }

private:
    LineChannel& channel_;
};

// Big enough that a save takes a while, and different for each generation.
std::string payloadFor(long generation) { return std::string(64 * 1024, static_cast<char>('a' + generation % 26)); }

void setGeneration(SettingsStore& store, const std::string& writer, long generation) {
    store.setString("writer", writer);
    store.setString("generation", std::to_string(generation));
    store.setString("payload", payloadFor(generation));
}

// The generation that a whole file of `writer` holds; -1 for a torn file, or one of another writer.
long generationIn(const fs::path& file, const std::string& writer) {
    SettingsText text = readSettingsText(readFile(file));
    if (!text.isObject || text.values.size() != 3 || text.values["writer"] != writer) return -1;
    const long generation = std::stol(text.values["generation"]);
    return text.values["payload"] == payloadFor(generation) ? generation : -1;
}

// Opens a store as an instance of the app would, and says whether it holds the folder.
void reportStart(LineChannel& parent, const SettingsStore& store) {
    parent.writeLine(store.canSave() ? "holds the folder" : "in memory");
}

// The body of a saving instance: saves generation after generation, from the stored one on,
// and reports each save as "saved <n>" or "not saved <n>".
int saveForever(LineChannel& parent, const fs::path& dir, const std::string& writer) {
    ChannelLogSink sink(parent);
    Log log(&sink);
    SettingsStore store(log, dir);
    reportStart(parent, store);
    for (long generation = std::stol(store.getString("generation", "0")) + 1;; ++generation) {
        setGeneration(store, writer, generation);
        parent.writeLine((store.save() ? "saved " : "not saved ") + std::to_string(generation));
    }
}

// The generation of a "saved <n>" line; anything else is a failure.
long savedGeneration(const std::optional<std::string>& line) {
    const std::string prefix = "saved ";
    if (!line || !line->starts_with(prefix)) {
        ADD_FAILURE() << "expected a save, got: " << line.value_or("(the end)");
        return -2;
    }
    return std::stol(line->substr(prefix.size()));
}

// Busy work of a random length, so that kills land anywhere in a save.
void spin(long iterations) {
    volatile long sum = 0;
    for (long i = 0; i < iterations; ++i) sum = sum + i;
}

int killsToRun() {
    const char* kills = std::getenv("ARC_SETTINGS_KILLS");
    return kills && std::atoi(kills) > 0 ? std::atoi(kills) : 50;
}

TEST(SettingsStoreKill, AKillDuringASaveLeavesTheOldOrTheNewFileAndTheNextStartLeavesNoTemporaryFile) {
    const int kills = killsToRun();
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    MemoryLogSink sink;
    Log log(&sink);
    {
        SettingsStore first(log, dir.path());
        setGeneration(first, "saver", 0);
        ASSERT_TRUE(first.save());
    }
    int tempFilesLeft = 0;
    int newContent = 0;
    for (int round = 0; round < kills; ++round) {
        long saved = -1;
        {
            ChildProcess saver([&](LineChannel& parent) { return saveForever(parent, dir.path(), "saver"); });
            ASSERT_EQ(saver.channel().readLine(), "holds the folder");
            for (int n = std::uniform_int_distribution(1, 3)(random); n > 0; --n)
                saved = savedGeneration(saver.channel().readLine());
            spin(std::uniform_int_distribution(0L, 3'000'000L)(random));
            saver.kill();
            while (auto line = saver.channel().readLine()) saved = savedGeneration(line);
        }
        tempFilesLeft += namesIn(dir.path()).size() > 1;
        const long found = generationIn(file, "saver");
        ASSERT_TRUE(found == saved || found == saved + 1)
            << "kill " << round << ": the file holds generation " << found << " after save " << saved;
        newContent += found == saved + 1;

        SettingsStore next(log, dir.path());
        ASSERT_EQ(sink.lines(), std::vector<std::string>{}) << "kill " << round;
        EXPECT_EQ(next.getString("generation"), std::to_string(found));
        ASSERT_EQ(namesIn(dir.path()), std::set<std::string>{"settings.json"}) << "kill " << round;
    }
    std::printf("%d kills: %d left a temporary file, %d found the save in progress in place, %d the one before\n",
                kills, tempFilesLeft, newContent, kills - newContent);
    RecordProperty("kills", kills);
    RecordProperty("temporary_files_left", tempFilesLeft);
}

TEST(SettingsStoreInstances, ASecondInstanceOnTheFolderNeverTearsOrOverwritesTheFirstOnesFile) {
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    ChildProcess first([&](LineChannel& parent) { return saveForever(parent, dir.path(), "first"); });
    ASSERT_EQ(first.channel().readLine(), "holds the folder");
    ChildProcess second([&](LineChannel& parent) { return saveForever(parent, dir.path(), "second"); });
    EXPECT_EQ(second.channel().readLine(), "log: Settings folder " + dir.path().string() +
                                               " is in use by another instance; this one keeps its settings in memory "
                                               "and does not save them.");
    ASSERT_EQ(second.channel().readLine(), "in memory");
    for (int i = 0; i < 200; ++i) {
        const long saved = savedGeneration(first.channel().readLine());
        const auto other = second.channel().readLine();
        ASSERT_TRUE(other && other->starts_with("not saved ")) << other.value_or("(the end)");
        ASSERT_GE(generationIn(file, "first"), saved) << "after " << i << " saves of both";
    }
}

TEST(SettingsStoreInstances, InstancesStartedTogetherOnANewFolderLeaveTheWholeFileOfTheOneThatHoldsIt) {
    const std::string inUse = " is in use by another instance; this one keeps its settings in memory and does not save them.";
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        TempDir root;
        const fs::path dir = root.path() / "ar-companion";  // created by whichever comes first
        auto body = [&](const std::string& writer) {
            return [&dir, writer](LineChannel& parent) {
                ChannelLogSink sink(parent);
                Log log(&sink);
                SettingsStore store(log, dir);
                reportStart(parent, store);
                (void)parent.readLine();  // both instances run before either saves
                for (long generation = 1; generation <= 5; ++generation) {
                    setGeneration(store, writer, generation);
                    store.save();
                }
                return 0;
            };
        };
        ChildProcess a(body("a"));
        ChildProcess b(body("b"));
        std::vector<std::string> holders;
        for (auto [name, child] : {std::pair{"a", &a}, std::pair{"b", &b}}) {
            auto line = child->channel().readLine();
            if (line == "log: Settings folder " + dir.string() + inUse) line = child->channel().readLine();
            if (line == "holds the folder") holders.push_back(name);
            else ASSERT_EQ(line, "in memory");
        }
        ASSERT_EQ(holders.size(), 1u);
        a.channel().writeLine("go");
        b.channel().writeLine("go");
        EXPECT_EQ(a.wait(), 0);
        EXPECT_EQ(b.wait(), 0);
        EXPECT_EQ(generationIn(dir / "settings.json", holders[0]), 5);
        EXPECT_EQ(namesIn(dir), std::set<std::string>{"settings.json"});
    }
}

}  // namespace
