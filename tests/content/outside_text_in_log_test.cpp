// Every road by which text from outside the code reaches the log, each fed texts that try to
// forge a line of the app's own: the log holds each text escaped once and no forged line. A road
// is driven the way the app drives it (a package file, the watched folder, a stored setting, a
// server's answer, a name asked for), and its lines are what the app's log received. The roads
// of the runner's own output, of the camera tracker and of the renderer are tested beside
// them, with the same texts (support/forged_lines.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "ar/custom_trackable_event_handler.h"
#include "ar/main_script.h"
#include "content/content_files.h"
#include "content/content_tables.h"
#include "app/demo_script.h"
#include "content/paragraph_assets.h"
#include "gate/app_info_store.h"
#include "gate/version_check.h"
#include "menu/option_button.h"
#include "package/package_caps.h"
#include "package/package_watch.h"
#include "paragraph/arabic_wrap.h"
#include "platform/backends/desktop/desktop_host.h"
#include "platform/backends/test/fake_http.h"
#include "platform/engine/audio_clip_file.h"
#include "platform/engine/button.h"
#include "platform/engine/font.h"
#include "platform/engine/log_escape.h"
#include "platform/tracking.h"
#include "shell/app_settings.h"
#include "support/files.h"
#include "support/forged_lines.h"
#include "support/sample_app.h"
#include "support/test_engine.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing_support::TempDir;
using testing_support::TestEngine;

// Runs a table of roads against a shared list of texts: each entry pushes one text in at a source
// and returns the lines that came out, and the single test at the bottom checks those lines for
// every pairing. An entry builds its own engine, folder or sink on each call, so lines from one
// text cannot count for another. Set-ups that need the whole sample app go through two helpers,
// one changing a watched folder under a running app, the other editing one component before the
// app starts. Where a message comes from a later frame, the entry steps the engine before reading
// its log. Entries that call AppSettings::resetProcessState do so on both sides of their run,
// because that state outlives the engine.
class Runner final : public engine::Component {};

// Fails in its per-frame step with its object's name.
class FailingStep final : public engine::Component {
protected:
    // The name doubles as the error's text, so one text set as the object's name reaches the log
    // by both ways at once.
    void everyFrame() override { throw std::runtime_error(object().name()); }
};

// Runs `routine` on a component of its own until it ends.
void runToEnd(TestEngine& t, engine::Routine routine) {
    // The owner has a fixed name, so the text under test can only come from the routine itself.
    const engine::RoutineHandle h = t->createObject("runner").addComponent<Runner>().startRoutine(std::move(routine));
    // Ten steps at most, so a routine that never ends gives a log without its line instead of a
    // hang; one that has already finished takes no step.
    for (int i = 0; i < 10 && !h.finished(); ++i) t.step();
}

// The sample app in English on a copy of the sample package in `folder`, watched; `change`
// alters the folder, and the log from the watch's start to the frame that hands over the scan
// of the first poll after the change is returned.
Lines watchedChange(const fs::path& folder, const std::function<void(const fs::path&)>& change) {
    // The copy makes `folder` itself but not its parents, so the caller passes a child of a folder
    // that exists. Working on a copy keeps the change out of the shared sample package.
    fs::copy(testing_support::sampleFolders().samplePackage, folder, fs::copy_options::recursive);
    package::FolderSnapshot seen = package::snapshotFolder(folder);
    package::Problems problems;
    // Opened after the snapshot: a file altered between the two still differs from what the watch
    // is told it has seen.
    auto source = std::make_shared<package::PackageSource>(openContentPackage(folder, testing_support::sampleFolders(), problems));
    testing_support::SampleApp app;
    app.packageSource = source;
    if (!app.start("EN")) {
        // A fatal assertion needs a function returning void, so the helper records the failure and
        // returns no lines.
        ADD_FAILURE() << "the watched app did not start";
        return {};
    }
    // Drops the lines of the app's start, so that only what is logged from the watch's start
    // onwards is judged.
    app.t.log.clear();
    package::PackageWatch& watch = package::startPackageWatch(
        *app.t, {source, contentRegistry(), folder,
                 [folder](package::Problems& p) { return openContentPackage(folder, testing_support::sampleFolders(), p); }, 0.5f, std::move(seen)});
    // One frame runs on the untouched folder, so the change comes while the watch is already
    // running.
    app.t.step();
    change(folder);
    // Stops at the first scan asked for, or after 60 frames. The count is tested again below,
    // because leaving the loop does not tell which of the two happened.
    for (int frame = 0; frame < 60 && package::scansAsked(watch) == 0; ++frame) app.t.step();
    if (package::scansAsked(watch) == 0 || !package::waitForScan(watch)) {
        ADD_FAILURE() << "the watch asked for no scan, or its scan never finished";
        return {};
    }
    // A finished scan is handed over in a frame, so without this step its lines would not be in
    // the log yet.
    app.t.step();
    return app.t.log.lines();
}

// The first component of the type `type` anywhere in `objects`.
package::Json* findComponent(package::Json& objects, const std::string& type) {
    // Depth first: an object's own components are tried before its children, and the first match
    // in file order wins. The pointer leads into the tree passed in, so it holds only while that
    // tree is not restructured.
    for (package::Json& o : objects) {
        if (o.contains("components"))
            for (package::Json& c : o["components"])
                if (c.value("component", "") == type) return &c;
        // A null from one child list does not end the search; the loop goes on to the next object.
        if (o.contains("children"))
            if (package::Json* found = findComponent(o["children"], type)) return found;
    }
    return nullptr;
}

// The sample app started in English from `firstScene`, on the sample package with the component
// of the type `type` in `scene` edited by `edit`.
Lines sampleAppWithComponent(const std::string& scene, const std::string& type,
                             const std::function<void(package::Json&)>& edit, std::string firstScene = "main") {
    package::Problems problems;
    auto opened = openContentPackage(testing_support::sampleFolders().samplePackage, testing_support::sampleFolders(), problems);
    // A copy of the opened package, since the edit below changes its scene in place.
    auto changed = std::make_shared<package::ContentPackage>(*opened);
    package::Json* component = findComponent(changed->scenes.at(scene)["objects"], type);
    if (!component) {
        ADD_FAILURE() << "no " << type << " in " << scene;
        return {};
    }
    // The edit writes through the pointer into `changed`, so it must come before the app is given
    // the package and started.
    edit(*component);
    testing_support::SampleApp app;
    app.package = changed;
    app.firstScene = std::move(firstScene);
    // Its wait for the English scene's line runs out when that line is the one changed.
    (void)app.start("EN");
    return app.t.log.lines();
}

// `what` names the road in a failure's trace. `carry` is called once for each text, so it must set
// up all it needs itself.
struct Road {
    const char* what;
    std::function<Lines(const std::string& text)> carry;
};

const Road roads[] = {
    {"a problem line of the package check (--check-content)",
     [](const std::string& text) {
         TempDir dir;
         testing_support::writeOneComponentPackage(dir.path(), "one", text);
         package::Problems problems;
         (void)openContentPackage(dir.path(), testing_support::sampleFolders(), problems);
         // No log is involved here: the lines are what each problem gives as its own line, so the
         // escape must already be in that string.
         Lines lines;
         for (const package::Problem& p : problems) lines.push_back(p.line());
         return lines;
     }},
    {"a refusal of the watch and its problem line",
     [](const std::string& text) {
         TempDir dir;
         return watchedChange(dir.path() / "package", [&text](const fs::path& folder) {
             package::Json scene = package::Json::parse(testing_support::readFile(folder / "scenes" / "EN.json"));
             // The nested braces build {"name": "o", "components": [{"component": text}]}, an
             // object whose component type is the text. Writing the file with dump() encodes a
             // line break as \n, and parsing turns it back, so the package reader meets the raw
             // text.
             scene["objects"].push_back({{"name", "o"}, {"components", {{{"component", text}}}}});
             testing_support::writeFile(folder / "scenes" / "EN.json", scene.dump());
         });
     }},
    {"a file the watch names as changed",
     [](const std::string& text) {
         TempDir dir;
         return watchedChange(dir.path() / "package",
                              [&text](const fs::path& folder) { testing_support::writeFile(folder / text, "x"); });
     }},
    {"the folder the watch names",
     [](const std::string& text) {
         TempDir dir;
         // The change is empty because the folder's own path carries the text; the helper still
         // fails if no scan is asked for.
         return watchedChange(dir.path() / text, [](const fs::path&) {});
     }},
    {"the language scene's code in its scene file",
     [](const std::string& text) {
         return sampleAppWithComponent("EN", "LanguageSceneNote", [&text](package::Json& c) { c["code"] = text; });
     }},
    {"a page's name in the master scene's file",
     [](const std::string& text) {
         return sampleAppWithComponent("main", "PageShownNote", [&text](package::Json& c) { c["page"] = text; });
     }},
    {"the version file's path in the gate's scene file",
     [](const std::string& text) {
         return sampleAppWithComponent(
             "gate", "ConnectionManager", [&text](package::Json& c) { c["jsonFileURL"] = text; }, "gate");
     }},
    {"the version file's body",
     [](const std::string& text) {
         TestEngine t;
         engine::FakeHttpClient http;
         // Scripted for the same address "v" that is read below. As a 200 response the text
         // arrives as a body to be parsed, not as an error.
         http.script("v", engine::HttpResult::response(200, text));
         runToEnd(t, gate::readVersionFile(t->log(), http, {}, "v", [](const std::string*) {}));
         return t.log.lines();
     }},
    {"the version server's error text",
     [](const std::string& text) {
         TestEngine t;
         engine::FakeHttpClient http;
         // Here no response exists at all, and the text is the transport's error message.
         http.script("v", engine::HttpResult::transportFailure(text));
         runToEnd(t, gate::readVersionFile(t->log(), http, {}, "v", [](const std::string*) {}));
         return t.log.lines();
     }},
    {"the app's version name (--app-version)",
     [](const std::string& text) {
         TestEngine t;
         engine::FakeHttpClient http;
         // The body is well-formed JSON, so the text enters only as the version name passed to the
         // check.
         http.script("v", engine::HttpResult::response(200, R"({"appVersions": [{"Version": 1, "Update": 0}]})"));
         runToEnd(t, gate::checkForUpdates(t->log(), http, {}, "v", text, [](std::int32_t) {}));
         return t.log.lines();
     }},
    {"a stored language",
     [](const std::string& text) {
         // Cleared first so that no language kept from an earlier text or test is used in place of
         // the stored one, and cleared again below so that this one does not leak onwards.
         shell::AppSettings::resetProcessState();
         TestEngine t;
         // Stored before the scene loads, so that the value is there when the content starts.
         t->settings().setString("Lang", text);
         registerSampleContent(*t, testing_support::sampleContentOptions());
         t->scenes().loadSceneAsync("main");
         t.step(engine::SceneManager::loadFrames + 2);
         shell::AppSettings::resetProcessState();
         return t.log.lines();
     }},
    {"a stored option",
     [](const std::string& text) {
         TestEngine t;
         t->settings().setString(menu::optionSettingsKey(menu::ButtonType::subtitle), text);
         {
             engine::Engine::BuildScope build(*t);  // the scene's type is in place before creation
             t->createObject("subtitle").addComponent<menu::OptionButton>().type = menu::ButtonType::subtitle;
         }
         return t.log.lines();
     }},
    {"a stored date-time",
     [](const std::string& text) {
         TestEngine t;
         // Written straight into the settings, past the store's own writer, so that the read below
         // meets an arbitrary string.
         t->settings().setString("ConnectionTime", text);
         const engine::ManualWallClock clock;
         gate::AppInfo info;
         gate::AppInfoStore(t->settings(), t->log(), clock, "en_US").getLastConnectionTime(info);
         return t.log.lines();
     }},
    {"a stored key that is not valid UTF-8",
     [](const std::string& text) {
         testing_support::TestEngineOptions options;
         options.persistentSettings = true;
         TestEngine t(options);
         // The byte FF occurs in no valid UTF-8, so the key is invalid whatever text stands before
         // it.
         t->settings().setString(text + "\xff", "v");
         (void)t->settings().save();
         return t.log.lines();
     }},
    {"the settings folder (--config-dir)",
     [](const std::string& text) {
         TempDir dir;
         // A regular file stands where the settings folder's parent should be, so a folder named
         // by the text cannot be created under it.
         testing_support::writeFile(dir.path() / "file", "");
         testing_support::TestEngineOptions options;
         options.configDir = dir.path() / "file" / text;
         TestEngine t(options);
         return t.log.lines();
     }},
    {"a scene name asked for",
     [](const std::string& text) {
         TestEngine t;
         t->scenes().loadSceneAsync(text);
         t.step(2);
         return t.log.lines();
     }},
    {"an object's name and the error of its timed routine",
     [](const std::string& text) {
         TestEngine t;
         // The text is a by-value parameter and the lambda captures nothing: a coroutine keeps its
         // parameters in its frame, while captures would die with the lambda object.
         auto failing = [](std::string what) -> engine::Routine {
             // The wait moves the throw to a resumption in a later frame, away from the call that
             // starts the routine.
             co_await engine::nextFrame();
             throw std::runtime_error(what);
         };
         t->createObject(text).addComponent<Runner>().startRoutine(failing(text));
         t.step(2);
         return t.log.lines();
     }},
    {"an object's name and the error of its per-frame step",
     [](const std::string& text) {
         TestEngine t;
         t->createObject(text).addComponent<FailingStep>();
         t.step(2);
         return t.log.lines();
     }},
    {"an object's name and the error of its button's click",
     [](const std::string& text) {
         TestEngine t;
         auto& button = t->createObject(text).addComponent<engine::Button>();
         // The listener keeps its own copy of the text; the click is then made directly, with no
         // frame stepped.
         button.addListener([text] { throw std::runtime_error(text); });
         (void)button.click();
         return t.log.lines();
     }},
    {"the error of a scene's build",
     [](const std::string& text) {
         TestEngine t;
         t->scenes().registerScene("s", [text](engine::Engine&, engine::Scene&) { throw std::runtime_error(text); });
         t->scenes().loadSceneAsync("s");
         t.step(engine::SceneManager::loadFrames + 2);
         return t.log.lines();
     }},
    {"an object template's name and the error of its build",
     [](const std::string& text) {
         TestEngine t;
         (void)t->instantiate({text, [text](engine::SceneObject&) { throw std::runtime_error(text); }},
                                 engine::Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
         return t.log.lines();
     }},
    {"the tracking package's initialisation error",
     [](const std::string& text) {
         TestEngine t;
         // The display is in place before the error is reported, so it is there to receive it.
         t->createObject("ARCamera").addComponent<engine::TrackingInitErrorDisplay>();
         engine::TrackingPackage::initialise(*t).reportInitialisationError(text);
         return t.log.lines();
     }},
    {"a trackable's name",
     [](const std::string& text) {
         shell::AppSettings::resetProcessState();
         TestEngine t;
         auto& handler = t->createObject(text).addComponent<ar::CustomTrackableEventHandler>();
         handler.OnTrackableStateChanged(engine::TrackingStatus::noPose, engine::TrackingStatus::tracked);
         shell::AppSettings::resetProcessState();
         return t.log.lines();
     }},
    {"the names of script steps (--track, --aim, --tap)",
     [](const std::string& text) {
         shell::AppSettings::resetProcessState();
         TestEngine t;
         t->createObject("MainScript").addComponent<ar::MainScript>();  // the language scene is up
         app::DemoScriptSetup script;
         using Kind = app::ScriptStep::Kind;
         // One step of each kind carries the same text, so a single run covers all three.
         for (const Kind kind : {Kind::track, Kind::aim, Kind::tap}) {
             app::ScriptStep step;
             step.kind = kind;
             step.name = text;
             script.steps.push_back(step);
         }
         app::startDemoScript(*t, std::move(script));
         t.step(3);
         shell::AppSettings::resetProcessState();
         return t.log.lines();
     }},
    {"a button the demo presses (--press)",
     [](const std::string& text) {
         TestEngine t;
         (void)app::pressButton(*t, text);
         return t.log.lines();
     }},
    {"an address opened",
     [](const std::string& text) {
         engine::MemoryLogSink sink;
         (void)engine::DesktopAppHost(engine::Log(&sink), true).openUrl("mailto:" + text);
         return sink.lines();
     }},
    {"a sound file's name",
     [](const std::string& text) {
         TempDir dir;
         // Declared before the log that points to it, so it outlives every use; no file is created
         // in the folder, so the path names a missing one.
         engine::MemoryLogSink sink;
         (void)engine::loadAudioClip(dir.path() / text, engine::Log(&sink), package::audioCaps);
         return sink.lines();
     }},
    {"a font file's path",
     [](const std::string& text) {
         TempDir dir;
         engine::MemoryLogSink sink;
         engine::FontLibrary fonts{engine::Log(&sink)};
         (void)fonts.addFile("f", (dir.path() / text).string());
         return sink.lines();
     }},
    {"a paragraph's phrase",
     [](const std::string& text) {
         TestEngine t;
         const ParagraphAssets assets = registerParagraphAssets(t->fonts());
         (void)paragraph::wrapArabicLines("a b " + text, engine::require(assets.font), 1,
                                          t->log());
         return t.log.lines();
     }},
};

TEST(OutsideTextInTheLog, EveryRoadEscapesTheTextAndForgesNoLine) {
    for (const Road& road : roads) {
        for (const std::string& text : testing_support::forgingTexts()) {
            // The trace escapes the text too, so a failure's message stays on its own line.
            SCOPED_TRACE(std::string(road.what) + ", fed " + engine::escapeForLog(text));
            // The raw text is passed along to be compared with the lines. A non-fatal check lets
            // the remaining pairings run after a failure.
            EXPECT_TRUE(testing_support::holdsEscaped(road.carry(text), text));
        }
    }
}

}  // namespace
}  // namespace content
