#include "package/package_check.h"

#include <cmath>
#include <set>
#include <utility>

#include "package/asset_check.h"
#include "package/cue_list_file.h"
#include "package/model_reader.h"
#include "package/narration_plan.h"
#include "package/pointer_path.h"

namespace package {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view narrationPrefix = "narration/";
const std::set<std::string, std::less<>> objectKeys{"name", "tag", "layer", "active", "position",
                                                     "rotation", "scale", "components", "children"};

bool isOneOf(const Json& v, const std::vector<std::string>& names) {
    return v.is_string() && std::find(names.begin(), names.end(), v.get_ref<const std::string&>()) != names.end();
}

bool isNumberArray(const Json& j, std::size_t n) {
    if (!j.is_array() || j.size() != n) return false;
    for (const Json& e : j)
        if (!e.is_number()) return false;
    return true;
}

// A number as the loader reads it: narrowed to a float, which must be finite (1e308 is a double
// but no float; JSON holds no NaN or infinity, so only narrowing makes one).
bool fitsFloat(const Json& j) { return std::isfinite(static_cast<float>(j.get<double>())); }
constexpr const char* notAFloat = "must be a number that a float holds (finite, at most 3.4e38 either way)";

// A whole number that an int holds with room to spare (an unsigned one is compared as such:
// read as signed, a huge one would wrap into the range).
bool isWholeNumber(const Json& j) {
    constexpr long long limit = 1000000000LL;
    if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(limit);
    return j.is_number_integer() && j.get<long long>() >= -limit && j.get<long long>() <= limit;
}

// What the checks of a package's files learn about its templates: which are used in place in a
// scene, and which a field instantiates on its own.
struct TemplateUse {
    std::set<std::string> included;
    std::set<std::string> instantiated;
};

// One scene file's check (or a template's, on its own), the objects of templates it uses in
// place included: their problems are reported in the template's file.
class SceneCheck {
public:
    // `checkedInPlace` holds the components of templates used in place that an earlier scene
    // check has checked (none: every component is checked whole).
    SceneCheck(const ContentPackage& p, const ComponentRegistry& r, std::string file, Problems& out, TemplateUse& use,
               AssetVerdicts& assets, std::set<const Json*>* checkedInPlace = nullptr)
        : package_(p), registry_(r), file_(std::move(file)), problems_(out), use_(use), assets_(assets),
          checkedInPlace_(checkedInPlace) {}

    void run(const Json& doc) {
        if (!doc.is_object()) return report("", "must be a JSON object with \"language\" and \"objects\"");
        const auto lang = doc.find("language");
        if (lang == doc.end()) report("", "needs \"language\": one of the package's languages");
        else if (!lang->is_string() ||
            std::find(package_.languages.begin(), package_.languages.end(), lang->get<std::string>()) ==
                package_.languages.end())
            report("/language", "must be one of the package's languages");
        else language_ = lang->get<std::string>();
        const auto objects = doc.find("objects");
        if (objects == doc.end()) return report("", "needs \"objects\": an array of objects");
        if (!objects->is_array()) return report("/objects", "must be an array of objects");
        checkObjects(*objects);
    }

    // A template file checked on its own: references are paths from its own root objects, and
    // texts and assets must exist in every language.
    void runTemplate(const Json& doc) { checkObjects(doc["objects"]); }

private:
    struct PlacedComponent {
        std::string file;
        std::string pointer;
        const Json* json;
        bool inTemplate;  // of a template used in place
        std::string objectName;
    };

    void report(std::string pointer, std::string message) { problems_.push_back({file_, std::move(pointer), std::move(message)}); }
    // The pointer is written out only here, for the problem.
    void report(const PointerPath& at, std::string message) { report(at.text(), std::move(message)); }

    // Each number of `j` (itself, or each element of an array) that no float holds.
    void reportNonFloats(const Json& j, const PointerPath& at) {
        if (j.is_number()) {
            if (!fitsFloat(j)) report(at, notAFloat);
            return;
        }
        for (std::size_t i = 0; j.is_array() && i < j.size(); ++i)
            if (j[i].is_number() && !fitsFloat(j[i])) report(PointerPath(at, i), notAFloat);
    }

    void checkObjects(const Json& objects) {
        const PointerPath root(""), list(root, "objects");
        for (std::size_t i = 0; i < objects.size(); ++i) collect(objects[i], PointerPath(list, i), "", 1);
        for (const PlacedComponent& c : components_) {
            file_ = c.file;
            // A template's component in a later scene that uses it: what does not depend on the
            // scene was checked in the first, and would only repeat its problems.
            const bool again = c.inTemplate && checkedInPlace_ && !checkedInPlace_->insert(c.json).second;
            checkComponent(*c.json, PointerPath(c.pointer), again, c.objectName);
        }
        // The renderer lights a scene with its first light, so a second one would light nothing.
        const PlacedComponent* firstLight = nullptr;
        for (const PlacedComponent& c : components_) {
            if ((*c.json)["component"] != "SceneLight") continue;
            if (!firstLight) {
                firstLight = &c;
                continue;
            }
            file_ = c.file;
            report(c.pointer, "a scene has one SceneLight; the first is at " + firstLight->file + " " + firstLight->pointer);
        }
    }

    // {"template": name} in a list of objects: the template's objects in its place.
    void include(const Json& o, const PointerPath& pointer, const std::string& parentPath, std::size_t depth) {
        const Json& name = o["template"];
        if (o.size() != 1 || !name.is_string()) return report(pointer, "a template entry is {\"template\": name} and nothing else");
        const auto t = package_.templates.find(name.get<std::string>());
        const PointerPath entry(pointer, "template");
        if (t == package_.templates.end())
            return report(entry, "no template '" + name.get<std::string>() + "' in the package");
        if (std::find(using_.begin(), using_.end(), t->first) != using_.end())
            return report(entry, "template '" + t->first + "' uses itself");
        if (using_.size() >= maxDepth)
            return report(entry, "templates used in place nest deeper than " + std::to_string(maxDepth));
        use_.included.insert(t->first);
        using_.push_back(t->first);
        const std::string outer = std::exchange(file_, ContentPackage::templateFile(t->first));
        const Json& objects = t->second["objects"];
        const PointerPath root(""), list(root, "objects");
        for (std::size_t i = 0; i < objects.size(); ++i) collect(objects[i], PointerPath(list, i), parentPath, depth);
        file_ = outer;
        using_.pop_back();
    }

    // First pass: every object's path and the kinds of its components, so that references can be
    // checked in any direction.
    void collect(const Json& o, const PointerPath& pointer, const std::string& parentPath, std::size_t depth) {
        if (++count_ > maxObjectsPerScene) {
            if (count_ == maxObjectsPerScene + 1) report(pointer, "more than " + std::to_string(maxObjectsPerScene) + " objects");
            return;
        }
        if (depth > maxDepth) return report(pointer, "objects nest deeper than " + std::to_string(maxDepth));
        if (!o.is_object()) return report(pointer, "must be an object");
        if (o.contains("template")) return include(o, pointer, parentPath, depth);
        const auto name = o.find("name");
        if (name == o.end()) return report(pointer, "needs \"name\": a non-empty name without '/' (at most 256 characters)");
        if (!name->is_string() || name->get_ref<const std::string&>().empty() ||
            name->get_ref<const std::string&>().size() > 256 || name->get_ref<const std::string&>().find('/') != std::string::npos)
            return report(PointerPath(pointer, "name"), "must be a non-empty name without '/' (at most 256 characters)");
        const std::string path = parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
        PathUse& use = objects_[path];
        ++use.objects;
        std::vector<std::string>& kinds = use.kinds;
        for (const auto& [key, value] : o.items()) {
            const PointerPath at(pointer, key);
            if (!objectKeys.contains(key)) report(at, "is not a property of an object (name, tag, layer, active, position, "
                                                      "rotation, scale, components, children)");
            else if ((key == "tag") && !value.is_string()) report(at, "must be a string");
            else if (key == "layer" && !(value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() < 32))
                report(at, "must be a whole number from 0 to 31");
            else if (key == "active" && !value.is_boolean()) report(at, "must be a bool");
            else if ((key == "position" || key == "scale") && !isNumberArray(value, 3)) report(at, "must be an array of 3 numbers");
            else if (key == "rotation" && !isNumberArray(value, 4)) report(at, "must be an array of 4 numbers (x, y, z, w)");
            else if (key == "position" || key == "scale" || key == "rotation") reportNonFloats(value, at);
            else if ((key == "components" || key == "children") && !value.is_array()) report(at, "must be an array");
        }
        if (const auto cs = o.find("components"); cs != o.end() && cs->is_array()) {
            const PointerPath list(pointer, "components");
            for (std::size_t i = 0; i < cs->size(); ++i) {
                const Json& c = (*cs)[i];
                const PointerPath at(list, i);
                const ComponentTable* table = c.is_object() && c.contains("component") && c["component"].is_string()
                                                  ? registry_.find(c["component"].get_ref<const std::string&>())
                                                  : nullptr;
                if (!c.is_object() || !c.contains("component")) {
                    report(at, "must be a component {\"component\": type, field: value, ...}");
                    continue;
                }
                if (!c["component"].is_string()) {
                    report(PointerPath(at, "component"), "must name the component's type");
                    continue;
                }
                if (!table) {
                    report(PointerPath(at, "component"), "unknown component '" + c["component"].get<std::string>() + "'");
                    continue;
                }
                for (const std::string& k : table->kinds) kinds.push_back(k);
                // The second pass checks the component from its pointer, so this one is written.
                components_.push_back({file_, at.text(), &c, !using_.empty(), name->get<std::string>()});
            }
        }
        if (const auto ch = o.find("children"); ch != o.end() && ch->is_array()) {
            const PointerPath list(pointer, "children");
            for (std::size_t i = 0; i < ch->size(); ++i) collect((*ch)[i], PointerPath(list, i), path, depth + 1);
        }
    }

    // With `sceneOnly`, only the values whose verdict depends on the scene that holds the
    // component: references (to its objects) and audio (in its language).
    void checkComponent(const Json& c, const PointerPath& pointer, bool sceneOnly, const std::string& objectName) {
        const ComponentTable& table = *registry_.find(c["component"].get_ref<const std::string&>());
        for (const auto& [key, value] : c.items()) {
            if (key == "component") continue;
            if (sceneOnly) {
                const Field* field = table.field(key);
                if (field && dependsOnScene(field->kind)) checkValue(*field, value, PointerPath(pointer, key));
                continue;
            }
            if (key == "enabled") {
                if (!value.is_boolean()) report(PointerPath(pointer, "enabled"), "must be a bool");
                continue;
            }
            const Field* field = table.field(key);
            const PointerPath at(pointer, key);
            if (!field) {
                report(at, "unknown field '" + key + "' of " + table.name);
                continue;
            }
            checkValue(*field, value, at);
        }
        if (sceneOnly) return;
        if (table.name == "ImageTarget") checkImageTarget(c, pointer, objectName);
        if (table.name == "SceneLight") checkSceneLight(c, pointer);
    }

    static bool dependsOnScene(FieldKind kind) {
        switch (kind) {
            case FieldKind::objectRef:
            case FieldKind::componentRef:
            case FieldKind::componentRefList:
            case FieldKind::bindings:
            case FieldKind::audioClip:
            case FieldKind::audioClipList: return true;
            default: return false;
        }
    }

    // Values of the right kinds that still give no light the renderer can use.
    void checkSceneLight(const Json& c, const PointerPath& pointer) {
        if (const auto d = c.find("direction");
            d != c.end() && isNumberArray(*d, 3) && (*d)[0] == 0 && (*d)[1] == 0 && (*d)[2] == 0)
            report(PointerPath(pointer, "direction"), "must not be zero: it is the way the light travels");
        for (const char* key : {"intensity", "specular"})
            if (const auto v = c.find(key); v != c.end() && v->is_number() && v->get<double>() < 0.0)
                report(PointerPath(pointer, key), "must be 0 or more");
        for (const char* key : {"color", "skyColor", "groundColor"}) {
            const auto v = c.find(key);
            if (v == c.end() || !isNumberArray(*v, 4)) continue;
            for (const Json& channel : *v)
                if (channel.get<double>() < 0.0 || channel.get<double>() > 1.0) {
                    report(PointerPath(pointer, key), "must have every channel from 0 to 1");
                    break;
                }
        }
    }

    // A target's name names its picture's features in the tracker's cache and its rows in a
    // track log, so it is a plain word; its picture is a file of the package's targets/ folder.
    void checkImageTarget(const Json& c, const PointerPath& pointer, const std::string& objectName) {
        const auto givenName = c.find("targetName");
        const bool named = givenName != c.end() && givenName->is_string() && !givenName->get_ref<const std::string&>().empty();
        if (!isPlainName(named ? givenName->get_ref<const std::string&>() : objectName)) {
            const std::string line = "target name '" + (named ? givenName->get<std::string>() : objectName) +
                                     "' must be a plain word (letters, digits, '-' and '_', at most 64)";
            if (named) report(PointerPath(pointer, "targetName"), line);
            else report(pointer, line);
        }
        const auto image = c.find("imageFile");
        if (image == c.end() || !image->is_string() || image->get_ref<const std::string&>().empty()) {
            report(pointer, "a target needs its image (imageFile)");
        } else if (const std::string file = image->get<std::string>(); !isTargetPictureName(file)) {
            report(PointerPath(pointer, "imageFile"),
                   "target image '" + file + "' must be a plain word ending in .png, .jpg or .jpeg, a file of targets/");
        } else {
            std::string why;
            const std::string shown = ContentPackage::targetFile(file);
            if (std::optional<fs::path> picture = fileInside(package_.root, shown, why))
                why = assets_.targetPicture(*picture);
            if (!why.empty()) report(PointerPath(pointer, "imageFile"), "target image '" + shown + "' " + why);
        }
        const auto width = c.find("printedWidth");
        if (width == c.end() || !width->is_number() || !(width->get<double>() > 0.0))
            report(pointer, "a target needs its printed width in metres (printedWidth > 0)");
        else if (!fitsFloat(*width))
            report(PointerPath(pointer, "printedWidth"), notAFloat);
    }

    void checkText(const Json& v, const PointerPath& at) {
        if (v.is_string()) return;
        if (!v.is_object() || v.size() != 1 || !v.contains("string") || !v["string"].is_string())
            return report(at, "must be a text: a string, or {\"string\": key}");
        const std::string key = v["string"].get<std::string>();
        for (const std::string& language : package_.languages) {
            const auto table = package_.strings.find(language);
            if (table != package_.strings.end() && !table->second.contains(key))
                report(at, "string key '" + key + "' is missing from language " + language);
        }
    }

    bool objectExists(const Json& ref, const PointerPath& at) {
        if (!ref.is_object() || !ref.contains("object") || !ref["object"].is_string()) {
            report(at, "must be a reference {\"object\": path}");
            return false;
        }
        const std::string& path = ref["object"].get_ref<const std::string&>();
        const auto use = objects_.find(path);
        if (use == objects_.end()) {
            report(PointerPath(at, "object"), "no object at path '" + path + "'");
            return false;
        }
        if (use->second.objects > 1) {
            report(PointerPath(at, "object"), "path '" + path + "' names " + std::to_string(use->second.objects) +
                                       " objects (siblings of one name); a reference needs a path that names one");
            return false;
        }
        return true;
    }

    void checkComponentRef(const Json& ref, const std::string& type, const PointerPath& at) {
        if (!objectExists(ref, at)) return;
        const std::vector<std::string>& kinds = objects_[ref["object"].get<std::string>()].kinds;
        if (std::find(kinds.begin(), kinds.end(), type) == kinds.end())
            report(PointerPath(at, "object"), "object '" + ref["object"].get<std::string>() + "' has no " + type);
    }

    void checkAudio(const Json& v, const PointerPath& at) {
        if (!v.is_object() || !v.contains("audio") || !v["audio"].is_string())
            return report(at, "must be an audio asset {\"audio\": path}");
        // A template on its own is built in whichever language uses it.
        const std::vector<std::string> languages = language_.empty() ? package_.languages : std::vector{language_};
        for (const std::string& language : languages) {
            std::string why;
            const fs::path file = resolveAsset(package_, v["audio"].get<std::string>(), language, why);
            // A clip the build speaks is judged once it has been spoken, as its loader judges it.
            std::error_code ec;
            if (!file.empty() && fs::exists(file, ec)) why = assets_.sound(file);
            if (!why.empty()) {
                const std::string in = language_.empty() ? " (in language " + language + ")" : "";
                report(PointerPath(at, "audio"), "asset '" + v["audio"].get<std::string>() + "' " + why + in);
            } else {
                checkCueList(package_, v["audio"].get<std::string>(), language, problems_);
            }
        }
    }

    void checkObjectTemplate(const Field& f, const Json& v, const PointerPath& at) {
        if (!v.is_object() || v.size() != 1 || !v.contains("template") || !v["template"].is_string())
            return report(at, "must be an object template {\"template\": name}");
        const std::string name = v["template"].get<std::string>();
        const auto t = package_.templates.find(name);
        if (t == package_.templates.end()) return report(PointerPath(at, "template"), "no template '" + name + "' in the package");
        use_.instantiated.insert(name);
        const Json& objects = t->second["objects"];
        const std::string file = ContentPackage::templateFile(name);
        if (objects.size() != 1 || !objects[0].is_object() || objects[0].contains("template")) {
            problems_.push_back({file, "/objects", "an object template holds exactly one object (its root), written out"});
            return;
        }
        if (!f.shape) return;
        for (const ShapeProblem& p : f.shape(objects[0]))
            problems_.push_back({file, "/objects/0" + p.pointer, p.message + " (as " + f.name + " needs it)"});
    }

    void checkBinding(const Json& b, const PointerPath& at) {
        if (!b.is_object() || !b.contains("component") || !b["component"].is_string() || !b.contains("operation") ||
            !b["operation"].is_string())
            return report(at, "must be a binding {\"object\", \"component\", \"operation\"[, \"argument\"]}");
        const std::string type = b["component"].get<std::string>();
        const ComponentTable* table = registry_.find(type);
        if (!table) return report(PointerPath(at, "component"), "unknown component '" + type + "'");
        checkComponentRef(b, type, at);
        const Operation* op = table->operation(b["operation"].get<std::string>());
        if (!op) return report(PointerPath(at, "operation"), type + " has no operation '" + b["operation"].get<std::string>() + "'");
        const bool given = b.contains("argument");
        if (!op->argument) {
            if (given) report(PointerPath(at, "argument"), op->name + " takes no argument");
            return;
        }
        if (!given) return report(at, op->name + " needs an argument: " + fieldKindName(*op->argument));
        const Json& a = b["argument"];
        const bool fits = (*op->argument == FieldKind::boolean && a.is_boolean()) ||
                          (*op->argument == FieldKind::number && a.is_number()) ||
                          (*op->argument == FieldKind::text && a.is_string());
        const PointerPath argument(at, "argument");
        if (!fits) report(argument, std::string("must be ") + fieldKindName(*op->argument));
        else if (*op->argument == FieldKind::number) reportNonFloats(a, argument);
    }

    // Every member of a material is read by the loader, so each one is checked, and one the
    // loader does not know is reported rather than dropped.
    void checkMaterial(const Json& v, const PointerPath& at) {
        if (!v.is_object()) return report(at, std::string("must be ") + fieldKindName(FieldKind::material));
        if (!v.contains("shader")) report(at, "needs \"shader\": a shader name");
        for (const auto& [key, value] : v.items()) {
            const PointerPath member(at, key);
            if (key == "shader" || key == "texture") {
                if (!value.is_string()) report(member, "must be a string");
            } else if (key == "color") {
                if (!isNumberArray(value, 4)) report(member, std::string("must be ") + fieldKindName(FieldKind::color));
                else reportNonFloats(value, member);
            } else if (key == "renderQueue") {
                if (!isWholeNumber(value)) report(member, std::string("must be ") + fieldKindName(FieldKind::integer));
            } else {
                report(member, "is not a member of a material (shader, color, renderQueue, texture)");
            }
        }
    }

    // A theme reference in a field of a colour or size kind must name an entry of its kind.
    void checkThemeReference(const Field& f, const Json& v, const PointerPath& at) {
        const std::string& name = v.get_ref<const std::string&>();
        if (f.kind == FieldKind::color) {
            if (!package_.theme.color(name)) report(at, "names no colour of the theme's palette: '" + name + "'");
        } else if (!package_.theme.size(name)) {
            report(at, "names no size of the theme (type., spacing. or radius. and a name): '" + name + "'");
        }
    }

    // The model is read here, once for the package (the loader builds from the same reading);
    // a file that cannot be read is this field's problem, a model that is refused its own file's.
    void checkModel(const Json& v, const PointerPath& at) {
        if (!v.is_string() || !isModelPath(v.get_ref<const std::string&>()))
            return report(at, std::string("must be ") + fieldKindName(FieldKind::model));
        const std::string& path = v.get_ref<const std::string&>();
        const std::shared_ptr<const ModelRead> read = packageModel(package_, path);
        if (!read->fileProblem.empty()) return report(at, "model '" + path + "' " + read->fileProblem);
        problems_.insert(problems_.end(), read->problems.begin(), read->problems.end());
    }

    void checkValue(const Field& f, const Json& v, const PointerPath& at) {
        const bool themed = f.kind == FieldKind::color || f.kind == FieldKind::number || f.kind == FieldKind::integer;
        if (themed && isThemeReference(v)) return checkThemeReference(f, v, at);
        // Made only for a problem, like the pointer.
        const auto expected = [&f] { return std::string("must be ") + fieldKindName(f.kind); };
        switch (f.kind) {
            case FieldKind::boolean:
                if (!v.is_boolean()) report(at, expected());
                break;
            case FieldKind::integer:
                if (!isWholeNumber(v)) report(at, expected());
                break;
            case FieldKind::number:
                if (!v.is_number()) report(at, expected());
                else reportNonFloats(v, at);
                break;
            case FieldKind::text: checkText(v, at); break;
            case FieldKind::vec2:
                if (!isNumberArray(v, 2)) report(at, expected());
                else reportNonFloats(v, at);
                break;
            case FieldKind::vec3:
                if (!isNumberArray(v, 3)) report(at, expected());
                else reportNonFloats(v, at);
                break;
            case FieldKind::quat:
            case FieldKind::color:
                if (!isNumberArray(v, 4)) report(at, expected());
                else reportNonFloats(v, at);
                break;
            case FieldKind::choice:
                if (!v.is_string() || std::find(f.choices.begin(), f.choices.end(), v.get<std::string>()) == f.choices.end()) {
                    std::string names;
                    for (const std::string& c : f.choices) names += (names.empty() ? "" : ", ") + c;
                    report(at, "must be one of: " + names);
                }
                break;
            case FieldKind::objectRef: objectExists(v, at); break;
            case FieldKind::componentRef: checkComponentRef(v, f.refType, at); break;
            case FieldKind::componentRefList:
            case FieldKind::textList:
            case FieldKind::numberList:
            case FieldKind::audioClipList:
            case FieldKind::bindings:
                if (!v.is_array()) {
                    report(at, expected());
                    break;
                }
                for (std::size_t i = 0; i < v.size(); ++i) {
                    const PointerPath e(at, i);
                    if (f.kind == FieldKind::componentRefList) checkComponentRef(v[i], f.refType, e);
                    else if (f.kind == FieldKind::textList) checkText(v[i], e);
                    else if (f.kind == FieldKind::numberList && !v[i].is_number()) report(e, "must be a number");
                    else if (f.kind == FieldKind::numberList) reportNonFloats(v[i], e);
                    else if (f.kind == FieldKind::audioClipList) checkAudio(v[i], e);
                    else if (f.kind == FieldKind::bindings) checkBinding(v[i], e);
                }
                break;
            case FieldKind::audioClip: checkAudio(v, at); break;
            case FieldKind::material: checkMaterial(v, at); break;
            case FieldKind::mesh:
                if (!isOneOf(v, meshNames())) report(at, "must be one of: unitCube, flat, unitQuad");
                break;
            case FieldKind::font:
                if (!isOneOf(v, fontNames())) report(at, "must be one of: paragraph");
                break;
            case FieldKind::objectTemplate: checkObjectTemplate(f, v, at); break;
            case FieldKind::model: checkModel(v, at); break;
        }
    }

    const ContentPackage& package_;
    const ComponentRegistry& registry_;
    std::string file_;
    Problems& problems_;
    TemplateUse& use_;
    AssetVerdicts& assets_;
    std::set<const Json*>* checkedInPlace_;
    std::string language_;
    std::size_t count_ = 0;
    // Siblings may share a name (a path then names them all), but a reference must name one.
    struct PathUse {
        std::size_t objects = 0;
        std::vector<std::string> kinds;  // of the components of every object at the path
    };
    std::map<std::string, PathUse> objects_;
    std::vector<PlacedComponent> components_;
    std::vector<std::string> using_;  // the templates being included, outermost first
};

}  // namespace

fs::path resolveAsset(const ContentPackage& package, std::string path, const std::string& language, std::string& why) {
    for (std::size_t at; (at = path.find("{language}")) != std::string::npos;) path.replace(at, 10, language);
    if (path.starts_with(narrationPrefix)) {
        // narration/<LANG>/<clip>.wav is spoken by the build when the manifest names the clip.
        const fs::path rel(path.substr(narrationPrefix.size()));
        const std::string lang = rel.parent_path().string();
        const std::string clip = rel.stem().string();
        if (std::find(package.languages.begin(), package.languages.end(), lang) != package.languages.end() &&
            rel.extension() == ".wav" && namesNarrationClip(package.manifest, clip))
            return package.generated.narrationDir / lang / (clip + ".wav");
    }
    const std::optional<fs::path> inside = fileInside(package.root, path, why);
    return inside ? *inside : fs::path();
}

Problems checkPackage(const ContentPackage& package, const ComponentRegistry& registry, const CheckOptions& options) {
    Problems problems;
    if (!package.firstScene.empty() && !package.scenes.contains(package.firstScene) &&
        std::find(options.builtInScenes.begin(), options.builtInScenes.end(), package.firstScene) ==
            options.builtInScenes.end())
        problems.push_back({"package.json", "/firstScene", "names no scene: '" + package.firstScene + "'"});
    // The narration the build speaks from the package, with its texts in every language.
    const NarrationPlan narration = readNarration(package.manifest, package.languages, problems);
    for (const auto& [language, table] : package.strings) checkNarrationTexts(narration, language, table, problems);
    TemplateUse use;
    AssetVerdicts assets;
    // A template used in place by several scenes is checked whole in the first; the later ones
    // check only what depends on them. Its problems are reported once either way.
    std::set<const Json*> checkedInPlace;
    for (const auto& [name, doc] : package.scenes)
        SceneCheck(package, registry, ContentPackage::sceneFile(name), problems, use, assets, &checkedInPlace).run(doc);
    // Templates instantiated on their own are checked as such; so is a template nothing uses,
    // so that its faults do not wait for its first use.
    for (const auto& [name, doc] : package.templates) {
        if (use.instantiated.contains(name) || !use.included.contains(name)) {
            TemplateUse inner;
            SceneCheck(package, registry, ContentPackage::templateFile(name), problems, inner, assets).runTemplate(doc);
            use.instantiated.insert(inner.instantiated.begin(), inner.instantiated.end());
        }
    }
    return withoutRepeats(std::move(problems));
}

}  // namespace package
