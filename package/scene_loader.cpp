/*
 * Builds engine objects from a package's JSON, either a whole scene or the one root object of a
 * template. A SceneBuild works in two passes: the first creates the objects and their components
 * and notes each component with its JSON, the second sets the fields, whose setters come back to
 * the build for objects, texts, sounds and nested templates. A registered scene asks the source
 * for its package only when it is built, so a replaced package needs registration just for the
 * scenes it adds. Names and keys are looked up with little testing, since the package must have
 * passed its check.
 */
#include "package/scene_loader.h"

#include "platform/engine/picture_header.h"

#include "package/cue_list_file.h"
#include "package/field_codecs.h"
#include "package/model_reader.h"
#include "package/package_caps.h"
#include "package/package_check.h"
#include "platform/engine/audio_clip_file.h"
#include "platform/engine/log_escape.h"
#include "platform/engine/picture_header.h"

namespace package {

namespace {

// A component waiting for its fields. The table belongs to the registry and the JSON to the
// package, so both must stay alive and unmoved until applyFields has run.
struct Placed {
    engine::Component* component;
    const ComponentTable* table;
    const Json* json;
};

// The package and registry a template taken from a scene keeps alive.
template <class T>
std::shared_ptr<const T> kept(const T& held) {
    // Shares ownership when a shared_ptr already owns the object; otherwise the lock gives null
    // and a copy is made, so that the template does not depend on how long the caller's object
    // lives.
    if (std::shared_ptr<const T> shared = held.weak_from_this().lock()) return shared;
    return std::make_shared<const T>(held);
}

// Good for one build only: roots_ and placed_ are never cleared, so a second build on the same
// instance would set the first one's fields again.
class SceneBuild final : public LoadScope {
public:
    SceneBuild(engine::Engine& e, const ContentPackage& p, const ComponentRegistry& r, std::string language)
        : engine_(e), package_(p), registry_(r), language_(std::move(language)) {}

    // The objects of a scene file, as new root objects of the scene being built.
    void build(const Json& objects) {
        // Fields wait until every object and component exists, because a field may refer to an
        // object that stands later in the file.
        placeAll(objects, nullptr);
        applyFields();
    }

    // A template's one root object, built onto `root` (which instantiate made and named).
    void buildOnto(engine::SceneObject& root, const Json& object) {
        // The root exists already, so it is filled directly instead of going through placeAll; it
        // must be listed by hand, or no path inside the template would resolve.
        roots_.push_back(&root);
        fill(root, object);
        applyFields();
    }

    engine::Engine& engine() override { return engine_; }
    const ComponentRegistry& registry() override { return registry_; }
    const Theme& theme() override { return package_.theme; }

    engine::SceneObject* object(const Json& reference) override {
        // The search starts at the roots of this build alone, so a template's references find
        // objects within that template and not in the scene around it.
        return find(nullptr, reference["object"].get_ref<const std::string&>());
    }

    engine::Component* component(const Json& reference, const std::string& type) override {
        engine::SceneObject* o = object(reference);
        if (!o) return nullptr;
        // Gives the first component, in the object's own order, whose table answers to the type.
        // Components without a table in the registry are passed over.
        for (const auto& c : o->components()) {
            const ComponentTable* t = registry_.tableOf(*c);
            if (t && t->answersTo(type)) return c.get();
        }
        return nullptr;
    }

    std::string text(const Json& value) override {
        // A plain string is used as it stands; otherwise the key is looked up in the build's
        // language, and a missing table or key gives an empty text.
        if (value.is_string()) return value.get<std::string>();
        const auto table = package_.strings.find(language_);
        if (table == package_.strings.end()) return {};
        const auto it = table->second.find(value["string"].get<std::string>());
        return it == table->second.end() ? std::string() : it->get<std::string>();
    }

    engine::AudioClipRef audio(const Json& reference) override {
        std::string why;
        const std::filesystem::path path = resolveAsset(package_, reference["audio"].get<std::string>(), language_, why);
        if (path.empty()) return nullptr;
        // Each clip is read from disk once per process, and again when its file has changed
        // (a watched package); scenes built before keep the clip they were built with. The
        // reader holds it to the sound cap again: the file may have grown since the check.
        struct Read {
            std::uintmax_t size;
            std::filesystem::file_time_type written;
            engine::AudioClipRef clip;
        };
        static std::map<std::string, Read> clips;
        std::error_code ec;
        // Size and time are taken before the clip is read, so a write that lands during the read
        // leaves older values stored here and the next request reads the file again.
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(path, ec);
        auto [it, added] = clips.try_emplace(path.string());
        // A new entry holds no clip yet, so it is loaded whatever the size and time say; after
        // that, a difference in either one is enough.
        if (added || it->second.size != size || it->second.written != written)
            it->second = {size, written, engine::loadAudioClip(path, engine_.log(), audioCaps)};
        return it->second.clip;
    }

    std::shared_ptr<const CueList> captions(const Json& reference) override {
        std::string why;
        const std::optional<CueListFile> file = cueListBeside(package_, reference["audio"].get<std::string>(), language_, why);
        if (!file) return nullptr;
        // Read once per process like the clips, and again when the file has changed.
        struct Read {
            std::uintmax_t size;
            std::filesystem::file_time_type written;
            std::shared_ptr<const CueList> list;
        };
        static std::map<std::string, Read> lists;
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file->path, ec);
        const std::filesystem::file_time_type written = std::filesystem::last_write_time(file->path, ec);
        auto [it, added] = lists.try_emplace(file->path.string());
        if (added || it->second.size != size || it->second.written != written) {
            Problem problem;
            std::optional<CueList> list = readCueListFile(*file, problem);
            // The check refused such a file before the build; one changed since is told once.
            if (!list) engine_.log().write("Cue list not read: " + problem.line());
            // A failed read is stored as null with its size and time, which keeps later requests
            // from reading and logging it again until the file changes.
            it->second = {size, written, list ? std::make_shared<const CueList>(std::move(*list)) : nullptr};
        }
        return it->second.list;
    }
    engine::ModelRef model(const Json& path) override { return packageModel(package_, path.get<std::string>())->model; }
    engine::PictureSize targetPictureSize(const std::string& imageFile) override {
        std::string why;
        const std::optional<std::filesystem::path> file =
            fileInside(package_.root, ContentPackage::targetFile(imageFile), why);
        const std::optional<engine::PictureSize> size = file ? engine::readPictureSize(*file, why) : std::nullopt;
        // An image that is not found or whose header cannot be read gives a default PictureSize,
        // and the reason in why is dropped.
        return size.value_or(engine::PictureSize{});
    }

    engine::ObjectTemplate objectTemplate(const Json& reference) override {
        return package::objectTemplate(engine_, kept(package_), kept(registry_), reference["template"].get<std::string>(),
                                       language_);
    }

private:
    // The object at `path` below `parent` (among the roots when it is null). Siblings may share
    // a name, so every one of that name is tried: the check has made sure that the whole path
    // names exactly one object.
    engine::SceneObject* find(const engine::SceneObject* parent, std::string_view path) const {
        // For "UI/HomeCanvas" the first part is "UI" and the search goes on with "HomeCanvas"
        // below it. When one "UI" has no such child, the loop tries the next sibling of that name.
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        const std::size_t count = parent ? parent->childCount() : roots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            engine::SceneObject& o = parent ? parent->child(i) : *roots_[i];
            if (o.name() != first) continue;
            if (slash == std::string_view::npos) return &o;
            if (engine::SceneObject* below = find(&o, path.substr(slash + 1))) return below;
        }
        return nullptr;
    }

    void applyFields() {
        // Components come in the order they were added, and fields in the order of the table, not
        // of the JSON. A field absent from the JSON is not set, so the component keeps what it
        // had.
        for (const Placed& p : placed_) {
            for (const Field& f : p.table->fields) {
                const auto value = p.json->find(f.name);
                if (value != p.json->end()) f.set(*p.component, *value, *this);
            }
        }
    }

    // A list of objects; a template entry stands for the template's objects.
    void placeAll(const Json& list, engine::SceneObject* parent) {
        for (const Json& o : list) {
            // The template's objects take the entry's place under the same parent: a list of A, a
            // template holding B and C, then D gives A, B, C, D. Nothing else in the entry is
            // read.
            if (const auto t = o.find("template"); t != o.end()) {
                placeAll(package_.templates.at(t->get<std::string>())["objects"], parent);
                continue;
            }
            std::string name = o["name"].get<std::string>();
            engine::SceneObject& object = parent ? parent->createChild(std::move(name)) : engine_.createObject(std::move(name));
            // Only top-level objects are listed; find reaches the others through their parents.
            if (!parent) roots_.push_back(&object);
            fill(object, o);
        }
    }

    // Applies the keys that are present and leaves the rest as the engine made them. Components
    // are added before the children are placed, so in placed_ a parent's components stand before
    // those of its children.
    void fill(engine::SceneObject& object, const Json& o) {
        if (const auto t = o.find("tag"); t != o.end()) object.setTag(t->get<std::string>());
        if (const auto l = o.find("layer"); l != o.end()) object.setLayer(l->get<int>());
        if (const auto p = o.find("position"); p != o.end()) object.transform().setLocalPosition(Codec<engine::Vec3>::read(*p, *this));
        if (const auto r = o.find("rotation"); r != o.end()) object.transform().setLocalRotation(Codec<engine::Quat>::read(*r, *this));
        if (const auto s = o.find("scale"); s != o.end()) object.transform().setLocalScale(Codec<engine::Vec3>::read(*s, *this));
        if (const auto cs = o.find("components"); cs != o.end()) {
            for (const Json& c : *cs) {
                const ComponentTable& table = *registry_.find(c["component"].get<std::string>());
                engine::Component& added = table.add(object);
                if (const auto e = c.find("enabled"); e != c.end()) added.setEnabled(e->get<bool>());
                placed_.push_back({&added, &table, &c});
            }
        }
        if (const auto ch = o.find("children"); ch != o.end()) placeAll(*ch, &object);
        if (const auto a = o.find("active"); a != o.end()) object.setActive(a->get<bool>());
    }

    engine::Engine& engine_;
    const ContentPackage& package_;
    const ComponentRegistry& registry_;
    std::string language_;
    std::vector<engine::SceneObject*> roots_;
    std::vector<Placed> placed_;
};

}  // namespace

// The callback owns its package, registry and strings, so it keeps building from the same package
// after a replace. The engine is held as a bare pointer and must outlive the template. An unknown
// name throws here, from at().
engine::ObjectTemplate objectTemplate(engine::Engine& engine, std::shared_ptr<const ContentPackage> package,
                                      std::shared_ptr<const ComponentRegistry> registry, const std::string& name,
                                      const std::string& language) {
    const Json& root = package->templates.at(name)["objects"][0];
    engine::Engine* e = &engine;
    return {root["name"].get<std::string>(),
            [e, package, registry, name, language](engine::SceneObject& onto) {
                const Json& object = package->templates.at(name)["objects"][0];
                SceneBuild(*e, *package, *registry, language).buildOnto(onto, object);
            },
            name};
}

// The scene must exist, or at() throws; its own "language" entry picks the texts and sounds for
// the whole build.
void loadScene(engine::Engine& engine, const ContentPackage& package, const ComponentRegistry& registry,
               const std::string& name) {
    const Json& doc = package.scenes.at(name);
    SceneBuild(engine, package, registry, doc["language"].get<std::string>()).build(doc["objects"]);
}

// For a package that is not going to change: it is wrapped in a source of its own, so both kinds
// of registration share one path.
void registerPackageScenes(engine::Engine& engine, std::shared_ptr<const ContentPackage> package,
                           std::shared_ptr<const ComponentRegistry> registry) {
    registerPackageScenes(engine, std::make_shared<const PackageSource>(std::move(package)), std::move(registry));
}

void registerPackageScenes(engine::Engine& engine, std::shared_ptr<const PackageSource> source,
                           std::shared_ptr<const ComponentRegistry> registry, const ContentPackage* previous) {
    for (const auto& [name, doc] : source->current()->scenes) {
        // Scenes of the previous package already have a builder that reads the source. With Home
        // and Quiz before and Home, Quiz and End now, only End is registered.
        if (previous && previous->scenes.count(name)) continue;
        engine.scenes().registerScene(name, [source, registry, name = name](engine::Engine& e, engine::Scene&) {
            // Held for the whole build: a replace in the middle would free what it reads.
            const std::shared_ptr<const ContentPackage> package = source->current();
            // A watcher refuses a package that drops a registered scene; this is the fallback.
            if (!package->scenes.count(name)) {
                e.log().write("Scene '" + engine::escapeForLog(name) +
                              "' is no longer in the content package; it is left empty.");
                return;
            }
            loadScene(e, *package, *registry, name);
        });
    }
}

}  // namespace package
