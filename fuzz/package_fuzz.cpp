// The content package reader, checker and scene loader over any scene file. The input is the
// bytes of scenes/EN.json in a small package held in memory (a manifest with the languages EN
// and FR, and their string tables); it may go on with sections that add or replace any other
// file of the package, each opened by a line "--- <path in the package>":
//
//   {"language": "EN", "objects": [...]}
//   --- strings/EN.json
//   {"hello": "Hi"}
//
// What must hold beyond never crashing, hanging or throwing:
//   - every problem names a file, has a message, and has a JSON pointer that is empty or leads
//     to a value of that file as given;
//   - a package without problems loads the way the app loads it (a registered scene, loaded
//     over frames) and the load builds all of it: every object with its name and children,
//     every component the file names, every reference the check accepted wired to an object;
//   - clicking every button and running a few frames after the load stays within the
//     sanitizers.
// The registry holds the platform's tables and a probe of the field kinds and bound operations
// they lack; assets are looked up in fuzz/package_assets/, which is only read.
//
// Inputs reach past the JSON file cap (unless the run gives -max_len itself): a scene of the
// largest size a package may hold, nested as deep as that many bytes allow, must be refused as
// well as a small one. libFuzzer would otherwise keep to the size of the largest seed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_checks.h"
#include "fuzz/fuzz_files.h"
#include "package/component_registry.h"
#include "package/package_check.h"
#include "package/scene_loader.h"
#include "package/table_builder.h"
#include "platform/backends/desktop/headless_host.h"
#include "platform/backends/test/test_host.h"
#include "platform/engine/button.h"
#include "platform/engine/ui.h"

namespace {

using package::FieldKind;
using package::Json;

// Fields of the kinds no platform table has, and operations of every argument kind, so that
// the check and the loader meet all of them.
class FuzzProbe final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::UiRect>> rects;
    std::vector<std::string> lines;
    std::vector<float> keys;
    engine::AudioClipRef clip;
    std::vector<engine::AudioClipRef> clips;
    engine::Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    bool flag = false;
    float level = 0.0f;
    std::string label;
    int pings = 0;
    engine::ObjectTemplate made;
};

package::ComponentTable probeTable() {
    return package::TableOf<FuzzProbe>("FuzzProbe")
        .field("target", &FuzzProbe::target)
        .refs("rects", &FuzzProbe::rects, "UiRect")
        .field("lines", &FuzzProbe::lines)
        .field("keys", &FuzzProbe::keys)
        .field("clip", &FuzzProbe::clip)
        .property("clips", FieldKind::audioClipList,
                  [](FuzzProbe& p, const Json& j, package::LoadScope& s) {
                      for (const Json& c : j) p.clips.push_back(s.audio(c));
                  })
        .field("turn", &FuzzProbe::turn)
        .field("made", &FuzzProbe::made)
        .property("font", FieldKind::font, [](FuzzProbe&, const Json&, package::LoadScope&) {})
        .operation("ping", [](FuzzProbe& p) { ++p.pings; })
        .operation("setFlag", FieldKind::boolean, [](FuzzProbe& p, const Json& j) { p.flag = j.get<bool>(); })
        .operation("setLevel", FieldKind::number, [](FuzzProbe& p, const Json& j) { p.level = j.get<float>(); })
        .operation("setLabel", FieldKind::text, [](FuzzProbe& p, const Json& j) { p.label = j.get<std::string>(); })
        .done();
}

const package::ComponentRegistry& registry() {
    static const package::ComponentRegistry r = [] {
        package::ComponentRegistry made;
        package::addPlatformTables(made);
        made.add(probeTable());
        return made;
    }();
    return r;
}

package::PackageFiles filesOf(std::string_view input) {
    package::PackageFiles files{
        {"package.json",
         R"({"name": "fuzz", "version": "1", "firstScene": "EN", "languages": ["EN", "FR"], "scenes": ["EN"],
             "narration": {"voices": {"EN": "en", "FR": "fr"}, "clips": [{"name": "intro", "text": "hello"}]}})"},
        {"strings/EN.json", R"({"hello": "Hello", "title": "Title"})"},
        {"strings/FR.json", R"({"hello": "Bonjour", "title": "Titre"})"},
    };
    for (auto& [path, bytes] : fuzz::filesOfInput(input, "scenes/EN.json")) files[path] = std::move(bytes);
    return files;
}

// Every problem names a file and says what is wrong, at a value the file holds (or at the file).
void requireWellPlaced(const package::Problems& problems, const package::PackageFiles& files) {
    std::map<std::string, Json> parsed;
    for (const package::Problem& problem : problems) {
        fuzz::require(!problem.file.empty(), "a problem names no file");
        fuzz::require(!problem.message.empty(), "a problem has no message");
        if (problem.pointer.empty()) continue;
        const auto file = files.find(problem.file);
        fuzz::require(file != files.end(), "a problem points into a file that was not given");
        auto doc = parsed.find(problem.file);
        if (doc == parsed.end()) doc = parsed.emplace(problem.file, Json::parse(file->second, nullptr, false)).first;
        fuzz::require(!doc->second.is_discarded(), "a problem points into a file that is not JSON");
        bool found = false;
        try {
            found = doc->second.contains(Json::json_pointer(problem.pointer));
        } catch (const std::exception&) {
            fuzz::require(false, "a problem's pointer is not a JSON pointer");
        }
        if (!found) std::fprintf(stderr, "%s\n", problem.line().c_str());
        fuzz::require(found, "a problem's pointer leads to no value of its file");
    }
}

// The references a checked component holds after the load lead where its file says.
void requireWired(const engine::Component& built, const package::ComponentTable& table, const Json& written) {
    for (const package::Field& f : table.fields) {
        const auto value = written.find(f.name);
        if (value == written.end() || !f.get) continue;
        const Json read = f.get(built);
        if (f.kind == FieldKind::objectRef || f.kind == FieldKind::componentRef) {
            fuzz::require(read.is_object() && read["object"] == (*value)["object"], "a checked reference is not wired");
        } else if (f.kind == FieldKind::componentRefList) {
            fuzz::require(read.is_array() && read.size() == value->size(), "a checked reference list lost entries");
            for (std::size_t i = 0; i < read.size(); ++i)
                fuzz::require(read[i].is_object() && read[i]["object"] == (*value)[i]["object"],
                              "a checked reference in a list is not wired");
        }
    }
}

// The built object is the written one: its name, its components in order, its children.
// A list of objects as it is built: each template entry replaced by the template's objects.
void expandInto(const Json& list, const package::ContentPackage& p, std::vector<const Json*>& out) {
    for (const Json& o : list) {
        if (o.contains("template")) expandInto(p.templates.at(o["template"].get<std::string>())["objects"], p, out);
        else out.push_back(&o);
    }
}

std::vector<const Json*> expanded(const Json& list, const package::ContentPackage& p) {
    std::vector<const Json*> out;
    expandInto(list, p, out);
    return out;
}

void requireBuilt(const engine::SceneObject& built, const Json& written, const package::ContentPackage& p) {
    fuzz::require(built.name() == written["name"].get<std::string>(), "an object was built under another name");
    const auto components = written.find("components");
    if (components != written.end()) {
        std::size_t next = 0;
        for (const Json& c : *components) {
            const package::ComponentTable& table = *registry().find(c["component"].get<std::string>());
            while (next < built.components().size() && !table.matches(*built.components()[next])) ++next;
            fuzz::require(next < built.components().size(), "a component of the file was not built");
            requireWired(*built.components()[next], table, c);
            ++next;
        }
    }
    const auto children = written.find("children");
    const std::vector<const Json*> all = children == written.end() ? std::vector<const Json*>{} : expanded(*children, p);
    fuzz::require(built.childCount() == all.size(), "an object was built with other children");
    for (std::size_t i = 0; i < all.size(); ++i) requireBuilt(built.child(i), *all[i], p);
}

void loadAsTheAppDoes(const std::shared_ptr<const package::ContentPackage>& checked) {
    engine::MemoryLogSink log;
    engine::RecordingAppHost app;
    engine::SeededRandom random{7u};
    constexpr float delta = 1.0f / 30.0f;
    engine::HeadlessHost host;
    host.services.log = &log;
    host.services.app = &app;
    host.services.random = &random;
    host.initialDelta = delta;
    const engine::HeadlessEngine made = engine::makeHeadlessEngine(std::move(host));
    engine::Engine& e = *made;
    package::registerPackageScenes(e, checked, std::shared_ptr<const package::ComponentRegistry>(&registry(), [](auto*) {}));
    for (const auto& [name, doc] : checked->scenes) {
        const std::shared_ptr<engine::SceneLoad> load = e.scenes().loadSceneAsync(name);
        for (int frame = 0; frame <= engine::SceneManager::loadFrames && !load->isDone; ++frame) e.step(delta);
        fuzz::require(load->isDone && !load->failed, "a checked scene did not load");
        for (const std::string& line : log.lines()) {
            if (line.find("failed to build") == std::string::npos) continue;
            std::fprintf(stderr, "%s\n", line.c_str());
            fuzz::require(false, "a checked scene failed to build");
        }
        const engine::Scene& scene = *e.scenes().activeScene();
        const std::vector<const Json*> objects = expanded(doc["objects"], *checked);
        fuzz::require(scene.rootObjects().size() == objects.size(), "a checked scene was built with other roots");
        for (std::size_t i = 0; i < objects.size(); ++i) requireBuilt(*scene.rootObjects()[i], *objects[i], *checked);
        for (engine::Button* button : e.findComponents<engine::Button>(true)) (void)button->click();
        // Each object template a probe holds builds its root, as often as it is asked to.
        for (FuzzProbe* probe : e.findComponents<FuzzProbe>(true)) {
            if (!probe->made.build) continue;
            for (int i = 0; i < 2; ++i)
                fuzz::require(e.instantiate(probe->made, {0, 0, 0}, engine::Quat(1, 0, 0, 0)).name() == probe->made.name,
                              "an object template was built under another name");
        }
        for (int frame = 0; frame < 3; ++frame) e.step(delta);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-max_len=")) return 0;
    // The cap and a little more, so that a file one byte over it is met too.
    static std::string maxLen = "-max_len=" + std::to_string(package::maxFileBytes + 1024);
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(maxLen.data());
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const package::PackageFiles files = filesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    package::Problems problems;
    const package::GeneratedAssets generated{std::filesystem::path(ARC_FUZZ_ASSETS_DIR) / "narration-unspoken"};
    auto read = std::make_shared<package::ContentPackage>(package::readPackage(files, ARC_FUZZ_ASSETS_DIR, generated, problems));
    if (problems.empty()) problems = package::checkPackage(*read, registry(), {{"gate", "main"}});
    requireWellPlaced(problems, files);
    if (problems.empty()) loadAsTheAppDoes(read);
    return 0;
}
