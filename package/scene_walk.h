// Reading a scene file's objects as the loader builds them, without building anything: for
// tools and tests that want to know what a package holds (its targets, its scenes' objects and
// their field values) without an engine.
//
// The walk visits the objects of a scene file in file order, each object before its children,
// with every {"template": name} entry replaced by the template's objects as if they stood there
// (so their paths are paths in the scene that uses them, as references in it are). An object's
// path is its name, after its parent's path and a '/' when it has a parent. A template the
// package does not hold is passed over: the walk reads a package that has passed checkPackage,
// and on any other one it reports nothing and only never goes past what is there, nor deeper
// than the check allows: objects below maxDepth, templates used in place inside one another
// beyond maxDepth and entries beyond maxObjectsPerScene (template entries counted) are not
// visited.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "package/content_package.h"

namespace package {

using ObjectVisitor = std::function<void(const Json& object, const std::string& path)>;

// Every object of `objects` (a scene's or a template's list) and below, under `parentPath`.
void forEachObject(const ContentPackage& package, const Json& objects, const std::string& parentPath,
                   const ObjectVisitor& visit);

// Every object of the scene `scene` of the package; none when it has no such scene.
void forEachObject(const ContentPackage& package, const std::string& scene, const ObjectVisitor& visit);

// The first component of `type` on the object, or nullptr.
[[nodiscard]] const Json* findComponent(const Json& object, std::string_view type);

// The text a text field's value stands for in `language`: the value itself when it is a string,
// the language's string of the key when it is {"string": key}; std::nullopt when there is none.
[[nodiscard]] std::optional<std::string> textIn(const ContentPackage& package, const Json& value,
                                                const std::string& language);

// The part of `path` before its last '/' ("" for a root object).
[[nodiscard]] std::string parentPath(const std::string& path);

// A printed image target of a package, as the tracker is told about it.
struct PackageTarget {
    std::string name;  // the ImageTarget's targetName, or else its object's name
    std::string imageFile;
    float printedWidth = 0.0f;
    std::string path;  // the object's path in the first scene that holds it
};

// The object as an image target, when it has an ImageTarget.
[[nodiscard]] std::optional<PackageTarget> asImageTarget(const Json& object, const std::string& path);

// The image targets of the package's scenes, in the manifest's order of the scenes and each
// scene's order of objects; a target that several scenes hold (a shared template) once.
[[nodiscard]] std::vector<PackageTarget> imageTargets(const ContentPackage& package);

}  // namespace package
