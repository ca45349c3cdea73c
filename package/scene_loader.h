// Builds a checked scene file into the scene being built: objects in file order (each object's
// components in order, then its children), then every component's fields in table order, the
// components of a parent before those of its children. Called inside a scene build, so no
// component hook runs before all fields are in place. The package must have passed
// checkPackage: the loader trusts the structure and never half-builds on a fault it finds
// (an asset that fails to read, or is beyond its cap when it is read, is a clip without sound,
// with the reader's log line).
#pragma once

#include "package/component_registry.h"
#include "package/content_package.h"
#include "package/package_source.h"

namespace package {

// The scene `name` of `package`, built with `engine` (whose scene is being built).
void loadScene(engine::Engine& engine, const ContentPackage& package, const ComponentRegistry& registry,
               const std::string& name);

// The object template `name` of a checked package (a template of one root object), built in
// `language` each time it is instantiated in `engine`; it keeps the package and registry alive.
[[nodiscard]] engine::ObjectTemplate objectTemplate(engine::Engine& engine, std::shared_ptr<const ContentPackage> package,
                                                    std::shared_ptr<const ComponentRegistry> registry,
                                                    const std::string& name, const std::string& language);

// Registers every scene of the package with the engine, each built by loadScene.
void registerPackageScenes(engine::Engine& engine, std::shared_ptr<const ContentPackage> package,
                           std::shared_ptr<const ComponentRegistry> registry);

// Registers the scenes of the source's current package that `previous` does not have (every
// scene when it is null), each built by loadScene from the package current at its build. A
// scene already registered from the source is left as it is, wrappers around it included.
void registerPackageScenes(engine::Engine& engine, std::shared_ptr<const PackageSource> source,
                           std::shared_ptr<const ComponentRegistry> registry,
                           const ContentPackage* previous = nullptr);

}  // namespace package
