// The watch of a content package, on the whole sample app over a copy of the sample package:
// a changed text takes effect at the next load of its scene and not in the scene already
// loaded; each kind of broken change is refused with its problem lines, the old text stays
// after a reload, and the completed change is picked up later; the package is read only when
// its files change. The folder is scanned on the watch's own thread: the test waits for each
// scan its frames asked for and steps the frame that hands it over, so no scan runs while the
// test writes files.
#include "package/package_watch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "platform/text.h"
#include "support/files.h"
#include "support/sample_app.h"

namespace package {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

const std::string textKey = "UI/InstructionPanel/InstructionText";
const std::string oldText = "Point the camera at a page of the book";
const std::string newText = "Hold the book in good light";
const std::string changedLine = "Content changed: 1 file (strings/EN.json); takes effect at the next scene load.";
const std::string refusedLine = "Content change refused: 1 problem; the content in use stays as it was.";

// The sample app in English on a copy of the sample package, watched every half second.
class WatchedApp {
public:
    WatchedApp() {
        fs::copy(testing_support::sampleFolders().samplePackage, folder(), fs::copy_options::recursive);
        FolderSnapshot seen = snapshotFolder(folder());
        Problems problems;
        auto source = std::make_shared<PackageSource>(content::openContentPackage(folder(), testing_support::sampleFolders(), problems));
        for (const Problem& p : problems) ADD_FAILURE() << p.line();
        app_.packageSource = source;
        started = app_.start("EN");
        const PackageReader read = [this](Problems& found) {
            ++reads;
            auto opened = content::openContentPackage(folder(), testing_support::sampleFolders(), found);
            if (afterRead) std::exchange(afterRead, nullptr)();
            return opened;
        };
        watch_ = &startPackageWatch(*app_.t, {source, content::contentRegistry(), folder(), read, 0.5f, std::move(seen)});
    }

    [[nodiscard]] fs::path folder() const { return temp_.path(); }
    [[nodiscard]] fs::path file(const std::string& relative) const { return temp_.path() / relative; }
    [[nodiscard]] Json readJson(const std::string& relative) const { return Json::parse(readFile(file(relative))); }
    void writeJson(const std::string& relative, const Json& json) const { writeFile(file(relative), json.dump(1)); }
    // The sample's English table with one text changed, written whole.
    void setEnglishText(const std::string& text) const {
        Json table = Json::parse(readFile(testing_support::sampleFolders().samplePackage / "strings/EN.json"));
        table[textKey] = text;
        writeJson("strings/EN.json", table);
    }

    // Past the next poll: the frames up to the one that asks for a scan, then the wait for the
    // scan and the frame that hands it over. No scan runs while the test writes files, and the
    // log from here on holds only what the poll wrote.
    void pollPast() {
        app_.t.log.clear();
        ASSERT_TRUE(stepUntilScanAsked()) << "a poll every half second";
        handOverScan();
    }
    // The frames up to the one that asks for the next scan; whether it came within a second.
    [[nodiscard]] bool stepUntilScanAsked() {
        const long asked = scansAsked(*watch_);
        for (int frame = 0; frame < 30 && scansAsked(*watch_) == asked; ++frame) app_.t.step(1);
        return scansAsked(*watch_) == asked + 1;
    }
    // Frames on the app's clock, then the scan they asked for, if any, handed over.
    void step(int frames) {
        app_.t.step(frames);
        handOverScan();
    }
    // The scan asked for, if any, waited for and handed over at one more frame, which asks
    // for none.
    void handOverScan() {
        if (scansHandedOver(*watch_) == scansAsked(*watch_)) return;
        ASSERT_TRUE(waitForScan(*watch_)) << "the scan thread never finished";
        app_.t.step(1);
        ASSERT_EQ(scansHandedOver(*watch_), scansAsked(*watch_));
    }
    [[nodiscard]] bool reloadEnglish() {
        app_.t.log.clear();
        app_.t->scenes().loadSceneAsync("EN");
        const bool loaded = app_.stepUntilLogged("Language scene 'EN' loaded.");
        handOverScan();
        return loaded;
    }
    [[nodiscard]] std::string instructionText() {
        const engine::SceneObject* text = app_.t->find("InstructionText");
        return engine::require(engine::require(text).getComponent<engine::RightToLeftLabel>()).text;
    }
    // The watch's lines in the log: its own and the problems it reports.
    [[nodiscard]] std::vector<std::string> watchLines() const {
        std::vector<std::string> out;
        for (const std::string& line : app_.t.log.lines()) {
            for (const char* start : {"Content ", "package.json: ", "scenes/", "strings/"})
                if (line.starts_with(start)) out.push_back(line);
        }
        return out;
    }
    [[nodiscard]] engine::Engine& engine() { return *app_.t; }

    bool started = false;
    int reads = 0;
    // Runs once, right after the next read of the package: a write that lands during it.
    std::function<void()> afterRead;

private:
    testing_support::TempDir temp_;
    testing_support::SampleApp app_;
    PackageWatch* watch_ = nullptr;
};

using Lines = std::vector<std::string>;

TEST(PackageWatch, AChangedTextTakesEffectAtTheNextLoadOfItsScene) {
    WatchedApp w;
    ASSERT_TRUE(w.started);
    ASSERT_EQ(w.instructionText(), oldText);
    w.setEnglishText(newText);
    w.pollPast();
    EXPECT_EQ(w.watchLines(), Lines{changedLine});
    EXPECT_EQ(w.instructionText(), oldText) << "the scene already loaded is untouched";
    ASSERT_TRUE(w.reloadEnglish());
    EXPECT_EQ(w.instructionText(), newText);
    EXPECT_EQ(w.reads, 1);
}

void setColourField(WatchedApp& w, bool present) {
    Json scene = w.readJson("scenes/EN.json");
    Json& note = scene["objects"][0]["components"][0];
    if (present) note["colour"] = "red";
    else note.erase("colour");
    w.writeJson("scenes/EN.json", scene);
}

struct BrokenChange {
    const char* what;
    // Breaks the package, with the English text changed along with it where the break leaves
    // the table whole.
    std::function<void(WatchedApp&)> breakIt;
    std::string problem;
    // Completes or undoes the break, leaving the new text.
    std::function<void(WatchedApp&)> mend;
    std::string mendedLine;
};

TEST(PackageWatch, EachBrokenChangeIsRefusedTheOldTextStaysAndTheMendIsPickedUp) {
    const BrokenChange cases[] = {
        {"a file caught half written",
         [](WatchedApp& w) {
             w.setEnglishText(newText);
             const std::string whole = readFile(w.file("strings/EN.json"));
             writeFile(w.file("strings/EN.json"), whole.substr(0, whole.size() / 2));
         },
         "strings/EN.json: is not valid JSON",
         [](WatchedApp& w) { w.setEnglishText(newText); }, changedLine},
        {"an unknown field",
         [](WatchedApp& w) {
             w.setEnglishText(newText);
             setColourField(w, true);
         },
         "scenes/EN.json: /objects/0/components/0/colour: unknown field 'colour' of LanguageSceneNote",
         [](WatchedApp& w) { setColourField(w, false); },
         "Content changed: 2 files (scenes/EN.json, strings/EN.json); takes effect at the next scene load."},
        {"a file removed",
         [](WatchedApp& w) {
             w.setEnglishText(newText);
             fs::rename(w.file("strings/FR.json"), w.file("FR.json.kept"));
         },
         "strings/FR.json: is missing",
         [](WatchedApp& w) { fs::rename(w.file("FR.json.kept"), w.file("strings/FR.json")); }, changedLine},
        {"a scene dropped from the manifest",
         [](WatchedApp& w) {
             w.setEnglishText(newText);
             Json manifest = w.readJson("package.json");
             manifest["scenes"].erase(manifest["scenes"].size() - 1);
             w.writeJson("package.json", manifest);
         },
         "package.json: /scenes: no longer names scene 'FR', which the running app loads from the package; restart "
         "the app to remove a scene",
         [](WatchedApp& w) {
             Json manifest = w.readJson("package.json");
             manifest["scenes"].push_back("FR");
             w.writeJson("package.json", manifest);
         },
         "Content changed: 2 files (package.json, strings/EN.json); takes effect at the next scene load."},
    };
    for (const BrokenChange& c : cases) {
        SCOPED_TRACE(c.what);
        WatchedApp w;
        ASSERT_TRUE(w.started);
        c.breakIt(w);
        w.pollPast();
        EXPECT_EQ(w.watchLines(), (Lines{refusedLine, c.problem}));
        ASSERT_TRUE(w.reloadEnglish());
        EXPECT_EQ(w.instructionText(), oldText);
        c.mend(w);
        w.pollPast();
        EXPECT_EQ(w.watchLines(), Lines{c.mendedLine});
        ASSERT_TRUE(w.reloadEnglish());
        EXPECT_EQ(w.instructionText(), newText);
        EXPECT_EQ(w.reads, 2);
    }
}

TEST(PackageWatch, AWriteThatEndsDuringTheReadIsPickedUpAtTheNextPoll) {
    WatchedApp w;
    ASSERT_TRUE(w.started);
    w.setEnglishText(newText);
    const std::string whole = readFile(w.file("strings/EN.json"));
    writeFile(w.file("strings/EN.json"), whole.substr(0, whole.size() - 10));
    w.afterRead = [&] { writeFile(w.file("strings/EN.json"), whole); };
    w.pollPast();
    EXPECT_EQ(w.watchLines(), (Lines{refusedLine, "strings/EN.json: is not valid JSON"}));
    w.pollPast();
    EXPECT_EQ(w.watchLines(), Lines{changedLine});
    ASSERT_TRUE(w.reloadEnglish());
    EXPECT_EQ(w.instructionText(), newText);
}

TEST(PackageWatch, ThePackageIsReadOnlyWhenItsFilesChange) {
    WatchedApp w;
    ASSERT_TRUE(w.started);
    w.step(300);  // ten seconds, twenty polls
    EXPECT_EQ(w.reads, 0);
    // Hidden files and editor backups are not content.
    writeFile(w.file(".EN.json.swp"), "swap");
    writeFile(w.file("strings/EN.json~"), "backup");
    fs::create_directories(w.file(".git"));
    writeFile(w.file(".git/HEAD"), "ref");
    w.pollPast();
    EXPECT_EQ(w.reads, 0);
    // A refused change, undone: the files are back as in use, so there is nothing to read.
    const std::string english = readFile(w.file("strings/EN.json"));
    const fs::file_time_type written = fs::last_write_time(w.file("strings/EN.json"));
    writeFile(w.file("strings/EN.json"), "{");
    w.pollPast();
    EXPECT_EQ(w.reads, 1);
    w.step(300);
    EXPECT_EQ(w.reads, 1) << "a refused change is read once, not at every poll";
    writeFile(w.file("strings/EN.json"), english);
    fs::last_write_time(w.file("strings/EN.json"), written);
    w.pollPast();
    EXPECT_EQ(w.watchLines(), Lines{"Content files are back to the ones in use; nothing changes."});
    EXPECT_EQ(w.reads, 1);
    // One accepted change is one read, however long the app runs on.
    w.setEnglishText(newText);
    w.step(300);
    EXPECT_EQ(w.reads, 2);
}

TEST(PackageWatch, AFileAddedUnderThePackageIsSeenAndAnAddedSceneIsRegistered) {
    WatchedApp w;
    ASSERT_TRUE(w.started);
    fs::create_directories(w.file("templates"));
    writeFile(w.file("templates/sign.json"), R"({"objects": []})");
    w.pollPast();
    EXPECT_EQ(w.watchLines(),
              Lines{"Content changed: 1 file (templates/sign.json); takes effect at the next scene load."});

    ASSERT_FALSE(w.engine().scenes().hasScene("EN-large"));
    fs::copy_file(w.file("scenes/EN.json"), w.file("scenes/EN-large.json"));
    Json manifest = w.readJson("package.json");
    manifest["scenes"].push_back("EN-large");
    w.writeJson("package.json", manifest);
    w.pollPast();
    EXPECT_EQ(w.watchLines(), Lines{"Content changed: 2 files (package.json, scenes/EN-large.json); takes effect at "
                                  "the next scene load."});
    ASSERT_TRUE(w.engine().scenes().hasScene("EN-large"));
    w.engine().scenes().loadSceneAsync("EN-large");
    w.step(30);
    EXPECT_EQ(w.instructionText(), oldText);
}

TEST(PackageWatch, AWalkEndsAtTheStopFlagAndTheWatchStopsWhileItScans) {
    testing_support::TempDir temp;
    writeFile(temp.path() / "package.json", "{}");
    fs::create_directories(temp.path() / "strings");
    writeFile(temp.path() / "strings/EN.json", "{}");
    std::atomic<bool> stop{false};
    const std::optional<FolderSnapshot> whole = snapshotFolder(temp.path(), stop);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), 2u);
    stop = true;
    EXPECT_FALSE(snapshotFolder(temp.path(), stop)) << "a walk past the stop flag";

    // Ended with a scan asked and not yet handed over: the scan thread stops and is joined.
    auto w = std::make_unique<WatchedApp>();
    ASSERT_TRUE(w->started);
    w->setEnglishText(newText);
    ASSERT_TRUE(w->stepUntilScanAsked());
    w.reset();
}

}  // namespace
}  // namespace package
