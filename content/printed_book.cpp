/*
 * Turns a package scene into a list of book pages in a single walk over its objects. An image
 * target opens a page, an annotated scene directly below that target joins it, and annotations
 * deeper down join the scene read last. The walk must therefore meet a parent before its children.
 * The texts themselves are not read here: pages carry keys, which bookText resolves for a
 * language.
 */
#include "content/printed_book.h"

#include <filesystem>

namespace content {

namespace {

using package::Json;

// A position that is absent, not an array of exactly three or not wholly numeric counts as the
// origin.
glm::vec3 positionOf(const Json& object) {
    const auto p = object.find("position");
    if (p == object.end() || !p->is_array() || p->size() != 3) return glm::vec3(0.0f);
    for (const Json& v : *p)
        if (!v.is_number()) return glm::vec3(0.0f);
    return {(*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>()};
}

// The manifest's text key of the clip that an AnnotatedScene's sound names.
std::string narrationKeyOf(const package::ContentPackage& package, const Json& scene) {
    const auto sound = scene.find("sound");
    if (sound == scene.end() || !sound->is_object() || !sound->contains("audio") || !(*sound)["audio"].is_string())
        return {};
    // The sound is matched by bare file name: "audio/lion.wav" becomes "lion" and is sought among
    // the manifest's narration clips. The first clip of that name with a text string wins; without
    // one the key is empty.
    const std::string clip = std::filesystem::path((*sound)["audio"].get<std::string>()).stem().string();
    const Json* clips = nullptr;
    if (const auto n = package.manifest.find("narration"); n != package.manifest.end() && n->is_object())
        if (const auto c = n->find("clips"); c != n->end() && c->is_array()) clips = &*c;
    if (!clips) return {};
    for (const Json& c : *clips)
        if (c.is_object() && c.value("name", "") == clip && c.contains("text") && c["text"].is_string())
            return c["text"].get<std::string>();
    return {};
}

}  // namespace

std::string titleKey(std::string_view objectName) { return "title." + std::string(objectName); }
std::string labelKey(std::string_view objectName) { return "label." + std::string(objectName); }

std::vector<BookPage> readBook(const package::ContentPackage& package, const std::string& scene) {
    std::vector<BookPage> pages;
    std::string scenePath;  // of the scene being read, on the last page
    package::forEachObject(package, scene, [&](const Json& object, const std::string& path) {
        if (std::optional<package::PackageTarget> target = package::asImageTarget(object, path)) {
            pages.push_back({std::move(*target), {}});
            // A new page has no scenes yet, so the old path must go: otherwise an annotation could
            // still match it and reach for the last scene of an empty list.
            scenePath.clear();
            return;
        }
        if (pages.empty()) return;
        BookPage& page = pages.back();
        if (const Json* annotated = package::findComponent(object, "AnnotatedScene");
            annotated && package::parentPath(path) == page.target.path) {
            page.scenes.push_back({object["name"].get<std::string>(), positionOf(object),
                                   narrationKeyOf(package, *annotated), {}});
            // The annotation test below adds a slash to this path, so that objects under
            // "Page/Lion2" are not taken for children of "Page/Lion".
            scenePath = path;
        } else if (!scenePath.empty() && path.starts_with(scenePath + "/") &&
                   package::findComponent(object, "SceneAnnotation")) {
            page.scenes.back().annotations.push_back(object["name"].get<std::string>());
        }
    });
    return pages;
}

std::optional<std::string> bookText(const package::ContentPackage& package, const std::string& language,
                                    std::string_view key) {
    return package::textIn(package, Json{{"string", key}}, language);
}

}  // namespace content
