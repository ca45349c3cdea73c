/*
 * Builds a ContentPackage from a folder or from files held in memory, gathering faults in a
 * Problems list as it goes. Both readPackage overloads wrap their source in a FileReader and hand
 * it to readWith, which parses package.json first because the names listed there decide which
 * scene, template and string files are read next. Only an unusable manifest ends the reading
 * early; after other faults it goes on, so a partly filled package can come back and callers must
 * judge it by the problems. fileInside guards the folder source, while isPlainName keeps
 * separators and dots out of the names that file paths are built from.
 */
#include "package/content_package.h"

#include <fstream>
#include <functional>
#include <sstream>

#include "package/package_json.h"

namespace package {

namespace fs = std::filesystem;

namespace {

// The bytes of the file at `relative`, or std::nullopt when it cannot be read (a problem added).
using FileReader = std::function<std::optional<std::string>(const std::string& relative, Problems& problems)>;

std::string tooLarge() { return "is larger than " + std::to_string(maxFileBytes) + " bytes"; }

std::optional<std::string> readFromFolder(const fs::path& root, const std::string& relative, Problems& problems) {
    std::string why;
    const std::optional<fs::path> path = fileInside(root, relative, why);
    if (!path) {
        problems.push_back({relative, "", why});
        return std::nullopt;
    }
    std::error_code ec;
    // The size is asked before the file is opened, so a file over the cap is never loaded into
    // memory.
    const std::uintmax_t size = fs::file_size(*path, ec);
    if (ec || size > maxFileBytes) {
        problems.push_back({relative, "", tooLarge()});
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::optional<std::string> readFromMemory(const PackageFiles& files, const std::string& relative, Problems& problems) {
    const auto it = files.find(relative);
    if (it == files.end()) {
        // Must stay the same text as fileInside's "is missing": readWith compares against it to
        // let an absent theme file pass.
        problems.push_back({relative, "", "is missing"});
        return std::nullopt;
    }
    if (it->second.size() > maxFileBytes) {
        problems.push_back({relative, "", tooLarge()});
        return std::nullopt;
    }
    return it->second;
}

// Adds a problem only for text that does not parse; when the read itself fails, the reader has
// already added its own, so each failure is reported once.
std::optional<Json> readJsonFile(const FileReader& read, const std::string& relative, Problems& problems) {
    const std::optional<std::string> text = read(relative, problems);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<Json> parsed = parsePackageJson(*text, why);
    if (!parsed) problems.push_back({relative, "", why});
    return parsed;
}

// A member the manifest lacks is reported on the manifest as a whole (its pointer would lead
// nowhere); one of the wrong kind on itself.
void reportMember(const Json& manifest, const char* key, const std::string& what, Problems& problems) {
    // An empty "version" gives the pointer "/version" with "must be a non-empty string"; an absent
    // one gives an empty pointer with "needs "version": a non-empty string".
    if (manifest.contains(key)) problems.push_back({"package.json", std::string("/") + key, "must be " + what});
    else problems.push_back({"package.json", "", "needs \"" + std::string(key) + "\": " + what});
}

std::string requireText(const Json& manifest, const char* key, Problems& problems) {
    const auto it = manifest.find(key);
    // The order matters: the iterator is tested before it is dereferenced, and the kind before
    // get_ref, which needs a value that holds a string.
    if (it == manifest.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        reportMember(manifest, key, "a non-empty string", problems);
        return {};
    }
    return it->get<std::string>();
}

// Bad elements are reported and skipped one by one, the good ones kept in order: ["intro", "a b",
// "end"] under "scenes" yields intro and end, with a problem at "/scenes/1". Repeated names stay
// in the list.
std::vector<std::string> requireNames(const Json& manifest, const char* key, Problems& problems,
                                      bool mayBeEmpty = false) {
    std::vector<std::string> names;
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_array() || (it->empty() && !mayBeEmpty)) {
        reportMember(manifest, key, mayBeEmpty ? "an array of names" : "a non-empty array of names", problems);
        return names;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const Json& n = (*it)[i];
        if (!n.is_string() || !isPlainName(n.get_ref<const std::string&>())) {
            problems.push_back({"package.json", "/" + std::string(key) + "/" + std::to_string(i),
                                "must be a name of letters, digits, '-' and '_' (at most 64)"});
            continue;
        }
        names.push_back(n.get<std::string>());
    }
    return names;
}

}  // namespace

bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > maxNameLength) return false;
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // have where char is signed.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

bool isTargetPictureName(std::string_view file) {
    // Splits at the last dot: "cover.png" passes, "a.b.png" fails because the stem still holds a
    // dot, ".png" fails on its empty stem, and "cover.PNG" fails because case counts.
    const std::size_t dot = file.rfind('.');
    if (dot == std::string_view::npos) return false;
    const std::string_view kind = file.substr(dot);
    return isPlainName(file.substr(0, dot)) && (kind == ".png" || kind == ".jpg" || kind == ".jpeg");
}

std::optional<fs::path> fileInside(const fs::path& root, std::string_view relative, std::string& why) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || relative.find('\0') != std::string_view::npos) {
        why = "is not a relative path inside the package";
        return std::nullopt;
    }
    // Any ".." is refused, even one that would stay inside, such as "a/../b.json".
    for (const fs::path& part : rel) {
        if (part == "..") {
            why = "leaves the package folder ('..')";
            return std::nullopt;
        }
    }
    std::error_code ec;
    // The root is resolved too, since `full` has its links resolved; a root reached through a link
    // would otherwise not match the start of its own files' paths.
    const fs::path base = fs::canonical(root, ec);
    if (ec) {
        why = "cannot be read: the package folder is missing";
        return std::nullopt;
    }
    const fs::path full = fs::canonical(base / rel, ec);
    if (ec) {
        why = "is missing";
        return std::nullopt;
    }
    // Compares whole path components, not characters: with base /data/pack, the path /data/pack2/x
    // stops at "pack" against "pack2" and is refused. This is also what catches a link inside the
    // folder that points elsewhere.
    const auto [end, _] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (end != base.end()) {
        why = "leads out of the package folder";
        return std::nullopt;
    }
    // Catches directories as well: "." passes the tests above, resolves to the base itself and
    // ends here.
    if (!fs::is_regular_file(full, ec)) {
        why = "is not a regular file";
        return std::nullopt;
    }
    return full;
}

namespace {

ContentPackage readWith(const FileReader& read, const fs::path& root, GeneratedAssets generated, Problems& problems) {
    ContentPackage p;
    p.root = root;
    p.generated = std::move(generated);
    std::optional<Json> manifest = readJsonFile(read, "package.json", problems);
    if (!manifest) return p;
    if (!manifest->is_object()) {
        problems.push_back({"package.json", "", "must be a JSON object"});
        return p;
    }
    p.manifest = std::move(*manifest);
    p.name = requireText(p.manifest, "name", problems);
    p.version = requireText(p.manifest, "version", problems);
    p.firstScene = requireText(p.manifest, "firstScene", problems);
    p.languages = requireNames(p.manifest, "languages", problems);
    // A scene that cannot be read is reported and left out, so p.scenes can hold fewer entries
    // than the manifest lists.
    for (const std::string& scene : requireNames(p.manifest, "scenes", problems)) {
        if (std::optional<Json> doc = readJsonFile(read, ContentPackage::sceneFile(scene), problems))
            p.scenes.emplace(scene, std::move(*doc));
    }
    // Without this test requireNames would report an absent "templates" as needed; the `true` lets
    // the array be empty too.
    if (p.manifest.contains("templates")) {
        for (const std::string& name : requireNames(p.manifest, "templates", problems, true)) {
            const std::string file = ContentPackage::templateFile(name);
            std::optional<Json> doc = readJsonFile(read, file, problems);
            if (!doc) continue;
            // contains() has to come before the [] access, which on a non-const object would
            // insert the missing key.
            if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
                problems.push_back({file, "", "must be a JSON object with \"objects\": an array of objects"});
                continue;
            }
            // An unknown property is reported, but the template is still kept.
            for (const auto& [key, _] : doc->items())
                if (key != "objects") problems.push_back({file, "/" + pointerToken(key), "is not a property of a template (objects)"});
            p.templates.emplace(name, std::move(*doc));
        }
    }
    // theme.json is optional: without it every entry keeps its default.
    Problems themeProblems;
    // Read problems go to a list of their own so that absence can be filtered out below; what
    // readTheme finds goes straight to `problems`.
    if (std::optional<Json> doc = readJsonFile(read, std::string(themeFile), themeProblems))
        p.theme = readTheme(*doc, std::string(themeFile), problems);
    for (Problem& problem : themeProblems)
        if (problem.message != "is missing") problems.push_back(std::move(problem));
    for (const std::string& language : p.languages) {
        const std::string file = ContentPackage::stringsFile(language);
        std::optional<Json> table = readJsonFile(read, file, problems);
        if (!table) continue;
        if (!table->is_object()) {
            problems.push_back({file, "", "must be a JSON object of key to text"});
            continue;
        }
        for (const auto& [key, text] : table->items())
            if (!text.is_string()) problems.push_back({file, "/" + pointerToken(key), "must be a string"});
        p.strings.emplace(language, std::move(*table));
    }
    return p;
}

}  // namespace

ContentPackage readPackage(const fs::path& root, GeneratedAssets generated, Problems& problems) {
    return readWith([&](const std::string& relative, Problems& out) { return readFromFolder(root, relative, out); }, root,
                    std::move(generated), problems);
}

// Here `root` plays no part in reading these files; it is only stored in the package, where later
// lookups such as cueListBeside use it.
ContentPackage readPackage(const PackageFiles& files, const fs::path& root, GeneratedAssets generated, Problems& problems) {
    return readWith([&](const std::string& relative, Problems& out) { return readFromMemory(files, relative, out); }, root,
                    std::move(generated), problems);
}

}  // namespace package
