/*
 * Walks the object lists of a content package depth first and answers questions about them. Both
 * forEachObject overloads lead to a fresh Walk, whose objects() and include() call each other: the
 * first goes down through children, the second swaps a template entry for the template's own list.
 * imageTargets runs that walk over the manifest's scenes and keeps what asImageTarget recognises.
 * Malformed entries are skipped rather than reported, so a caller gets fewer results and no sign
 * of why.
 */
#include "package/scene_walk.h"

#include <algorithm>
#include <set>

namespace package {

namespace {

class Walk {
public:
    Walk(const ContentPackage& package, const ObjectVisitor& visit) : package_(package), visit_(visit) {}

    // The objects of `list`, at `depth` (1 for a scene's roots).
    void objects(const Json& list, const std::string& parent, std::size_t depth) {
        // Children raise the depth and templates do not, so this bound stops deep children, while
        // include() needs its own for templates within templates.
        if (!list.is_array() || depth > maxDepth) return;
        for (const Json& o : list) {
            // Every entry counts, as in the check, so that templates that stand for more entries
            // than a scene may hold (one used twice in another, over and over) end the walk too.
            if (++count_ > maxObjectsPerScene) return;
            if (!o.is_object()) continue;
            if (const auto t = o.find("template"); t != o.end()) {
                include(*t, parent, depth);
                continue;
            }
            const auto name = o.find("name");
            // Without a string name there is no path to give, so the object is passed over with
            // everything below it.
            if (name == o.end() || !name->is_string()) continue;
            const std::string path = parent.empty() ? name->get<std::string>() : parent + "/" + name->get<std::string>();
            visit_(o, path);
            if (const auto children = o.find("children"); children != o.end()) objects(*children, path, depth + 1);
        }
    }

private:
    // A template that includes itself, however far down, is not entered again.
    void include(const Json& name, const std::string& parent, std::size_t depth) {
        if (!name.is_string() || using_.size() >= maxDepth) return;
        const auto t = package_.templates.find(name.get<std::string>());
        if (t == package_.templates.end() || !t->second.is_object() ||
            std::find(using_.begin(), using_.end(), t->first) != using_.end())
            return;
        // The name stays on the stack only while its own list is walked: a template reached again
        // through itself is stopped, but one used twice side by side is expanded both times.
        using_.push_back(t->first);
        if (const auto list = t->second.find("objects"); list != t->second.end()) objects(*list, parent, depth);
        using_.pop_back();
    }

    // Held by reference, so the package and the visitor must outlive the walk.
    const ContentPackage& package_;
    const ObjectVisitor& visit_;
    std::vector<std::string> using_;
    std::size_t count_ = 0;
};

// An empty string counts as missing, so an empty targetName gives way to the object's name.
std::string textOr(const Json& object, const char* key, std::string fallback) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() && !it->get_ref<const std::string&>().empty() ? it->get<std::string>()
                                                                                                : fallback;
}

}  // namespace

void forEachObject(const ContentPackage& package, const Json& objects, const std::string& parentPath,
                   const ObjectVisitor& visit) {
    // The entry count starts anew with each call, so every scene imageTargets walks has the full
    // maxObjectsPerScene to itself.
    Walk(package, visit).objects(objects, parentPath, 1);
}

void forEachObject(const ContentPackage& package, const std::string& scene, const ObjectVisitor& visit) {
    const auto doc = package.scenes.find(scene);
    if (doc == package.scenes.end() || !doc->second.is_object()) return;
    if (const auto objects = doc->second.find("objects"); objects != doc->second.end())
        forEachObject(package, *objects, "", visit);
}

const Json* findComponent(const Json& object, std::string_view type) {
    const auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const Json& c : *components) {
        // find gives end() on a Json that is not an object, so a stray number in the list is
        // skipped.
        const auto kind = c.find("component");
        if (kind != c.end() && kind->is_string() && kind->get_ref<const std::string&>() == type) return &c;
    }
    return nullptr;
}

std::optional<std::string> textIn(const ContentPackage& package, const Json& value, const std::string& language) {
    if (value.is_string()) return value.get<std::string>();
    // contains must come before operator[], whose behaviour on a const Json is undefined for an
    // absent key.
    if (!value.is_object() || !value.contains("string") || !value["string"].is_string()) return std::nullopt;
    const auto table = package.strings.find(language);
    if (table == package.strings.end() || !table->second.is_object()) return std::nullopt;
    const auto text = table->second.find(value["string"].get<std::string>());
    if (text == table->second.end() || !text->is_string()) return std::nullopt;
    return text->get<std::string>();
}

std::string parentPath(const std::string& path) {
    // "a/b/c" gives "a/b", and "a" gives "".
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::optional<PackageTarget> asImageTarget(const Json& object, const std::string& path) {
    const Json* image = findComponent(object, "ImageTarget");
    if (!image) return std::nullopt;
    PackageTarget t{textOr(*image, "targetName", textOr(object, "name", "")), textOr(*image, "imageFile", ""), 0.0f, path};
    if (const auto width = image->find("printedWidth"); width != image->end() && width->is_number())
        t.printedWidth = width->get<float>();
    return t;
}

std::vector<PackageTarget> imageTargets(const ContentPackage& package) {
    std::vector<PackageTarget> targets;
    std::set<std::string> seen;
    const auto scenes = package.manifest.find("scenes");
    if (scenes == package.manifest.end() || !scenes->is_array()) return targets;
    for (const Json& scene : *scenes) {
        if (!scene.is_string()) continue;
        forEachObject(package, scene.get<std::string>(), [&](const Json& object, const std::string& path) {
            std::optional<PackageTarget> t = asImageTarget(object, path);
            // Targets are told apart by name alone: insert reports false for a name met before, so
            // the first holder's image, width and path are kept.
            if (t && seen.insert(t->name).second) targets.push_back(std::move(*t));
        });
    }
    return targets;
}

}  // namespace package
