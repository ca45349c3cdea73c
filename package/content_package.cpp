#include "package/content_package.h"

#include <fstream>
#include <sstream>

namespace package {

namespace fs = std::filesystem;

namespace {

std::optional<Json> readJsonFile(const fs::path& root, const std::string& relative, Problems& problems) {
    std::string why;
    const std::optional<fs::path> path = fileInside(root, relative, why);
    if (!path) {
        problems.push_back({relative, "", why});
        return std::nullopt;
    }
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(*path, ec);
    if (ec || size > maxFileBytes) {
        problems.push_back({relative, "", "is larger than " + std::to_string(maxFileBytes) + " bytes"});
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    Json parsed = Json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        problems.push_back({relative, "", "is not valid JSON"});
        return std::nullopt;
    }
    return parsed;
}

std::string requireText(const Json& manifest, const char* key, Problems& problems) {
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        problems.push_back({"package.json", std::string("/") + key, "must be a non-empty string"});
        return {};
    }
    return it->get<std::string>();
}

std::vector<std::string> requireNames(const Json& manifest, const char* key, Problems& problems,
                                      bool mayBeEmpty = false) {
    std::vector<std::string> names;
    const auto it = manifest.find(key);
    if (it == manifest.end() || !it->is_array() || (it->empty() && !mayBeEmpty)) {
        problems.push_back({"package.json", std::string("/") + key,
                            mayBeEmpty ? "must be an array of names" : "must be a non-empty array of names"});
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
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

std::optional<fs::path> fileInside(const fs::path& root, std::string_view relative, std::string& why) {
    const fs::path rel(relative);
    if (relative.empty() || rel.is_absolute() || relative.find('\0') != std::string_view::npos) {
        why = "is not a relative path inside the package";
        return std::nullopt;
    }
    for (const fs::path& part : rel) {
        if (part == "..") {
            why = "leaves the package folder ('..')";
            return std::nullopt;
        }
    }
    std::error_code ec;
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
    const auto [end, _] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (end != base.end()) {
        why = "leads out of the package folder";
        return std::nullopt;
    }
    if (!fs::is_regular_file(full, ec)) {
        why = "is not a regular file";
        return std::nullopt;
    }
    return full;
}

ContentPackage readPackage(const fs::path& root, GeneratedAssets generated, Problems& problems) {
    ContentPackage p;
    p.root = root;
    p.generated = std::move(generated);
    std::optional<Json> manifest = readJsonFile(root, "package.json", problems);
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
    for (const std::string& scene : requireNames(p.manifest, "scenes", problems)) {
        if (std::optional<Json> doc = readJsonFile(root, ContentPackage::sceneFile(scene), problems))
            p.scenes.emplace(scene, std::move(*doc));
    }
    if (p.manifest.contains("templates")) {
        for (const std::string& name : requireNames(p.manifest, "templates", problems, true)) {
            const std::string file = ContentPackage::templateFile(name);
            std::optional<Json> doc = readJsonFile(root, file, problems);
            if (!doc) continue;
            if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
                problems.push_back({file, "", "must be a JSON object with \"objects\": an array of objects"});
                continue;
            }
            for (const auto& [key, _] : doc->items())
                if (key != "objects") problems.push_back({file, "/" + pointerToken(key), "is not a property of a template (objects)"});
            p.templates.emplace(name, std::move(*doc));
        }
    }
    for (const std::string& language : p.languages) {
        const std::string file = ContentPackage::stringsFile(language);
        std::optional<Json> table = readJsonFile(root, file, problems);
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

}  // namespace package
