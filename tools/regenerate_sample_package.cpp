// Rewrites the sample package's scenes (the gate "gate", the master scene "main" and the
// language scenes scenes/<LANG>.json) and string tables (strings/<LANG>.json) from the scenes
// the content's builders make, so that a change of a builder is followed by running
//
//   cmake --build build -j 6 --target regenerate_sample_package && ./build/regenerate_sample_package
//
// and then the comparison test (tests_content --gtest_filter='SamplePackage.*'). An argument
// names another package folder to rewrite; the default is the source tree's sample package.
//
// Each language scene is built as the comparison test builds it (the whole sample app on a
// test engine, the graph taken before any hook runs) and dumped, and so are the gate and the
// master scene, each opened as the first scene with no run's options (the demo's chooser,
// which is the run's, is not in them); the dump is the new file, except for what the file says
// in the package's own terms, which is kept from the file as it stands wherever it still holds:
//   - texts are string keys: a key the file already uses keeps its name and takes the
//     builders' text; a label's text that has no key yet gets the label object's path as its
//     key. Keys no scene uses any more leave the table, unless the manifest's narration names
//     them;
//   - audio clips are asset references: narration/{language}/<clip>.wav;
//   - a text that is the file:// URL of a file in the package (the gate's version file) is
//     that file's path in the package;
//   - root objects keep the file's order (the dump lists the kept ones last; the order is
//     the order of creation, so of the first frame's hooks). The gate and master scene keep
//     the file's "language" (the table their string keys read from; "EN" for a new file), and
//     their texts, which are the same whatever the language, go under their keys into every
//     language's table;
//   - a button's bindings (the dump only counts the listeners) are kept from the file when
//     their number still matches;
//   - a derived field (audioKeyFraction, lineClips, lineWidth) stands for the field it sets
//     (audioKeyFrame, SoundKeyframes, fontScale), which is then left out. A key fraction is
//     worked out again from the builders' keyframe when the file's no longer gives it.
// Objects are matched to the file's by name among their siblings, components by type and
// order on their object. Whatever cannot be carried over (bindings of a new button, a derived
// field of a new component) is listed at the end, and the program exits with 1: those are
// written by hand, and the comparison test shows whether the files match.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "content/content_files.h"
#include "content/content_tables.h"
#include "content/gate_scene.h"
#include "content/sample_tables.h"
#include "package/field_codecs.h"
#include "package/graph_dump.h"
#include "support/sample_app.h"

namespace {

namespace fs = std::filesystem;
using package::Json;
using Ordered = nlohmann::ordered_json;

// The field each derived field sets, which the file leaves out when it gives the derived one.
const std::map<std::string, std::string> derivedFields{
    {"audioKeyFraction", "audioKeyFrame"}, {"lineClips", "SoundKeyframes"}, {"lineWidth", "fontScale"}};
const std::set<std::string> labelTypes{"RightToLeftLabel", "UiRichLabel", "TextLabel3D"};

Json builtGraph(const std::string& language) {
    testing_support::SampleApp app;
    Json graph;
    app.afterBuild = [&](engine::Scene& s) { graph = package::dumpObjects(s.rootObjects(), *content::contentRegistry()); };
    if (!app.start(language)) return Json();
    return graph;
}

Ordered readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return Ordered();
    return Ordered::parse(in, nullptr, false);
}

bool writeJson(const fs::path& file, const Ordered& doc) {
    std::ofstream out(file, std::ios::trunc);
    out << doc.dump(1, ' ', false) << '\n';
    return static_cast<bool>(out);
}

// The `n`-th element of `list` (an array of objects) whose `key` is `value`, or nullptr.
const Ordered* nth(const Ordered* list, const char* key, const std::string& value, int n) {
    if (!list || !list->is_array()) return nullptr;
    for (const Ordered& e : *list) {
        if (e.is_object() && e.value(key, std::string()) == value && n-- == 0) return &e;
    }
    return nullptr;
}

const Ordered* member(const Ordered* o, const std::string& key) {
    if (!o || !o->is_object()) return nullptr;
    const auto it = o->find(key);
    return it == o->end() ? nullptr : &*it;
}

class Regeneration {
public:
    Regeneration(std::string language, Ordered strings, const fs::path& folder)
        : language_(std::move(language)), old_(std::move(strings)), packageUrl_(content::fileUrl(folder) + "/") {}

    Ordered objects(const Json& built, const Ordered* old) {
        std::vector<std::pair<std::size_t, Ordered>> placed;
        std::map<std::string, int> seen;
        for (const Json& o : built) {
            const std::string name = o["name"].get<std::string>();
            const Ordered* was = nth(old, "name", name, seen[name]++);
            const std::size_t at = was ? static_cast<std::size_t>(was - &(*old)[0]) : old ? old->size() : 0;
            placed.emplace_back(at, object(o, was, name, 0.0f));
        }
        std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Ordered out = Ordered::array();
        for (auto& [at, o] : placed) out.push_back(std::move(o));
        return out;
    }

    // The language's string table: the keys the scene uses, those of the scenes every language
    // shares (`shared`), and the ones the manifest names.
    Ordered strings(const std::set<std::string>& manifestKeys, const std::map<std::string, std::string>& shared) const {
        Json sorted = Json::object();
        for (const auto& [key, text] : old_.items())
            if (manifestKeys.contains(key)) sorted[key] = text;
        for (const auto& [key, text] : shared) sorted[key] = text;
        for (const auto& [key, text] : texts_) sorted[key] = text;
        return Ordered(sorted);
    }

    const std::map<std::string, std::string>& texts() const { return texts_; }
    const std::vector<std::string>& byHand() const { return byHand_; }

private:
    // `sceneLength`: the narration's length of the nearest annotated scene above.
    Ordered object(const Json& built, const Ordered* old, const std::string& path, float sceneLength) {
        for (const Json& c : built.value("components", Json::array()))
            if (c["component"] == "AnnotatedScene" && c.contains("sound") && c["sound"].is_object())
                sceneLength = c["sound"]["length"].get<float>();
        Ordered out = Ordered::object();
        for (const auto& [key, value] : built.items()) {
            if (key == "components") {
                Ordered list = Ordered::array();
                std::map<std::string, int> seen;
                for (const Json& c : value) {
                    const std::string type = c["component"].get<std::string>();
                    list.push_back(component(c, nth(member(old, "components"), "component", type, seen[type]++), path, sceneLength));
                }
                out[key] = std::move(list);
            } else if (key == "children") {
                Ordered list = Ordered::array();
                std::map<std::string, int> seen;
                for (const Json& c : value) {
                    const std::string name = c["name"].get<std::string>();
                    list.push_back(object(c, nth(member(old, "children"), "name", name, seen[name]++), path + "/" + name, sceneLength));
                }
                out[key] = std::move(list);
            } else {
                out[key] = Ordered(value);
            }
        }
        return out;
    }

    Ordered component(const Json& built, const Ordered* old, const std::string& path, float sceneLength) {
        const std::string type = built["component"].get<std::string>();
        const package::ComponentTable* table = content::contentRegistry()->find(type);
        if (!table) {
            byHand_.push_back(path + ": a component without a table (add one to the component tables)");
            return Ordered(built);
        }
        std::set<std::string> setByDerived;
        for (const auto& [derived, set] : derivedFields)
            if (member(old, derived) && table->field(derived)) setByDerived.insert(set);
        Ordered out = Ordered::object();
        for (const auto& [key, value] : built.items()) {
            if (setByDerived.contains(key)) continue;
            const package::Field* f = table->field(key);
            const Ordered* was = member(old, key);
            if (!f) {
                out[key] = Ordered(value);
                continue;
            }
            switch (f->kind) {
                case package::FieldKind::text:
                    out[key] = text(value, was, path, labelTypes.contains(type) && key == "text");
                    break;
                case package::FieldKind::textList: {
                    Ordered list = Ordered::array();
                    for (std::size_t i = 0; i < value.size(); ++i)
                        list.push_back(text(value[i], was && was->is_array() && i < was->size() ? &(*was)[i] : nullptr, path, false));
                    out[key] = std::move(list);
                    break;
                }
                case package::FieldKind::audioClip: out[key] = audio(value); break;
                case package::FieldKind::audioClipList: {
                    Ordered list = Ordered::array();
                    for (const Json& c : value) list.push_back(audio(c));
                    out[key] = std::move(list);
                    break;
                }
                case package::FieldKind::bindings:
                    if (was && was->is_array() && value.is_number() && was->size() == value.get<std::size_t>()) {
                        out[key] = *was;
                    } else {
                        byHand_.push_back(path + " (" + type + "): " + key + ", " + value.dump() + " binding(s)");
                        out[key] = was ? *was : Ordered::array();
                    }
                    break;
                default: out[key] = Ordered(value); break;
            }
        }
        // The derived fields after the others, as the files have them.
        for (const package::Field& f : table->fields) {
            if (f.get) continue;
            const Ordered* was = member(old, f.name);
            if (f.name == "audioKeyFraction") {
                const float keyframe = built.value("audioKeyFrame", 0.0f);
                if (was && was->get<float>() * sceneLength == keyframe) out[f.name] = *was;
                else if (sceneLength > 0.0f) out[f.name] = keyFraction(keyframe, sceneLength);
                else byHand_.push_back(path + " (" + type + "): audioKeyFraction, without a narration above");
            } else if (was) {
                out[f.name] = *was;
            } else if (derivedFields.contains(f.name) && built.contains(derivedFields.at(f.name))) {
                byHand_.push_back(path + " (" + type + "): " + f.name + " (the builders set " + derivedFields.at(f.name) + ")");
            }
        }
        return out;
    }

    // The fraction that the loader turns back into exactly `keyframe`: the quotient, or one of
    // the floats next to it.
    static Ordered keyFraction(float keyframe, float length) {
        float f = keyframe / length;
        for (int i = 0; i < 8 && f * length != keyframe; ++i)
            f = std::nextafter(f, f * length < keyframe ? 2.0f : -1.0f);
        return Ordered(package::numberJson(f));
    }

    Ordered text(const Json& value, const Ordered* was, const std::string& path, bool keyedByPath) {
        const std::string shown = value.get<std::string>();
        if (shown.starts_with(packageUrl_)) return shown.substr(packageUrl_.size());
        std::string key;
        if (was && was->is_object() && was->contains("string")) key = (*was)["string"].get<std::string>();
        else if (keyedByPath && !shown.empty()) key = path;
        else return shown;
        if (old_.contains(key) && old_[key] != shown) std::cout << language_ << ": string '" << key << "' now reads '" << shown << "'\n";
        texts_[key] = shown;
        return Ordered{{"string", key}};
    }

    static Ordered audio(const Json& clip) {
        if (!clip.is_object()) return Ordered(clip);
        return Ordered{{"audio", "narration/{language}/" + clip["clip"].get<std::string>() + ".wav"}};
    }

    std::string language_;
    Ordered old_;
    std::string packageUrl_;
    std::map<std::string, std::string> texts_;
    std::vector<std::string> byHand_;
};

// The string keys the manifest's narration clips are spoken from.
std::set<std::string> manifestKeys(const Ordered& manifest) {
    std::set<std::string> keys;
    const Ordered* clips = member(member(&manifest, "narration"), "clips");
    if (clips && clips->is_array())
        for (const Ordered& c : *clips)
            if (c.contains("text") && c["text"].is_string()) keys.insert(c["text"].get<std::string>());
    return keys;
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : content::samplePackageDirectory();
    const Ordered manifest = readJson(folder / "package.json");
    if (!manifest.is_object()) {
        std::cerr << "no package manifest in " << folder << '\n';
        return 2;
    }
    const std::set<std::string> keys = manifestKeys(manifest);
    bool complete = true;
    // Writes `scene` and, for a language scene, that language's strings; false when it failed.
    const auto rewrite = [&](const std::string& scene, const Json& built, const std::string& fallbackLanguage,
                             std::map<std::string, std::string>& shared, bool languageScene) {
        if (!built.is_array() || built.empty()) {
            std::cerr << scene << ": the builders' scene did not load\n";
            return false;
        }
        const fs::path sceneFile = folder / "scenes" / (scene + ".json");
        const Ordered oldScene = readJson(sceneFile);
        const std::string language = member(&oldScene, "language") && oldScene["language"].is_string()
                                         ? oldScene["language"].get<std::string>()
                                         : fallbackLanguage;
        const fs::path stringsFile = folder / "strings" / (language + ".json");
        const Ordered oldStrings = readJson(stringsFile);
        Regeneration r(language, oldStrings.is_object() ? oldStrings : Ordered::object(), folder);
        Ordered doc = Ordered::object();
        doc["language"] = language;
        doc["objects"] = r.objects(built, member(&oldScene, "objects"));
        if (!writeJson(sceneFile, doc) || (languageScene && !writeJson(stringsFile, r.strings(keys, shared)))) {
            std::cerr << scene << ": could not write the package's files\n";
            return false;
        }
        if (!languageScene) shared.insert(r.texts().begin(), r.texts().end());
        for (const std::string& line : r.byHand()) std::cout << scene << ": to write by hand: " << line << '\n';
        complete = complete && r.byHand().empty();
        std::cout << scene << ": " << sceneFile.filename().string() << (languageScene ? " and its strings" : "")
                  << " rewritten\n";
        return true;
    };
    // The scenes every language shares come first: their texts go into every language's table.
    std::map<std::string, std::string> shared;
    for (const char* scene : {"gate", "main"})
        if (!rewrite(scene, testing_support::dumpFirstScene(scene, nullptr), "EN", shared, false)) return 2;
    for (const std::string_view code : content::sample::languageCodes) {
        const std::string language(code);
        if (!rewrite(language, builtGraph(language), language, shared, true)) return 2;
    }
    return complete ? 0 : 1;
}
