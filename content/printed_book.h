// The printed book of a content package, read from its files alone (no engine, so that the
// build's tools read it as the tests do): the pages, which are the scene's image targets in
// scene order; on each page the annotated scenes standing on it (its children with an
// AnnotatedScene); in each scene its annotations (objects with a SceneAnnotation below it).
//
// The texts a page prints are the package's strings, by key:
//   book.title          the book's title
//   title.<name>        a page's (chapter's) title by its target's object name, a scene's title
//                       by the scene's object name
//   label.<name>        an annotation's label, by its object name
// and a scene's narration is the text of the clip its AnnotatedScene's sound names
// ("narration/{language}/<clip>.wav"), by the clip's text key in the manifest's narration.
#pragma once

#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <vector>

#include "package/content_package.h"
#include "package/scene_walk.h"

namespace content {

inline constexpr std::string_view bookTitleKey = "book.title";
[[nodiscard]] std::string titleKey(std::string_view objectName);
[[nodiscard]] std::string labelKey(std::string_view objectName);

struct BookScene {
    std::string name;
    glm::vec3 position{0.0f};  // on its page, in the page's local axes
    std::string narrationKey;  // empty when its sound names no clip of the manifest
    std::vector<std::string> annotations;  // object names, in scene order
};

struct BookPage {
    package::PackageTarget target;
    std::vector<BookScene> scenes;
};

// The pages of the scene `scene` of the package, in its order of objects.
[[nodiscard]] std::vector<BookPage> readBook(const package::ContentPackage& package, const std::string& scene);

// The text of `key` in `language`; std::nullopt when the language's table lacks it.
[[nodiscard]] std::optional<std::string> bookText(const package::ContentPackage& package, const std::string& language,
                                                  std::string_view key);

}  // namespace content
