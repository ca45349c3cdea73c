// The whole check of a content package, before anything of it is built: the manifest and the
// narration it has the build speak (with its texts in every language), and in every scene file
// each object, component, field value, reference, binding, asset and string key. A package without problems loads completely; one with problems is not loaded at all.
//
// References are paths of object names from the scene's root ("UI/HomeCanvas"); a component
// reference names the object, and the field says which kind of component it must hold. A text
// given as {"string": key} must have its key in every language's table.
//
// Objects nest at most maxDepth deep, templates used in place inside one another too, and a scene
// builds at most maxObjectsPerScene objects (package_caps.h): what lies deeper or beyond is
// reported once where it starts and never walked, here or by anything that reads the package
// after its check.
#pragma once

#include "package/component_registry.h"
#include "package/content_package.h"

namespace package {

// Scenes the app builds itself, which the manifest's first scene may name.
struct CheckOptions {
    std::vector<std::string> builtInScenes;
};

[[nodiscard]] Problems checkPackage(const ContentPackage& package, const ComponentRegistry& registry,
                                    const CheckOptions& options = {});

// Where an asset reference of a scene leads; empty when it leads nowhere.
[[nodiscard]] std::filesystem::path resolveAsset(const ContentPackage& package, std::string path,
                                                 const std::string& language, std::string& why);

}  // namespace package
