// A content package of a test's own, held in memory: read and checked the way the app opens a
// package, against the registry the test gives, its scenes registered on a test engine, and one
// scene loaded as the first one. Each problem of the check is a test failure of its own, so a
// test sees what its files got wrong. For the test programs that link the package library.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "package/component_registry.h"
#include "package/content_package.h"
#include "package/package_check.h"
#include "package/scene_loader.h"
#include "support/test_engine.h"

namespace testing_support {

// The files of a package of one language (EN) and one scene (EN, whose JSON is `scene`), with
// no strings.
inline package::PackageFiles oneSceneFiles(const std::string& scene) {
    return {
        {"package.json", R"({"name": "t", "version": "1", "firstScene": "EN", "languages": ["EN"], "scenes": ["EN"]})"},
        {"scenes/EN.json", scene},
        {"strings/EN.json", "{}"},
    };
}

// Checks the package of `files` (its assets under `root`) against `registry`, registers its
// scenes on `t` and loads `scene`; the scene when it loaded, nullptr otherwise.
inline engine::Scene* loadCheckedScene(TestEngine& t, const package::PackageFiles& files,
                                       std::shared_ptr<const package::ComponentRegistry> registry,
                                       const std::string& scene = "EN", const std::filesystem::path& root = {}) {
    package::Problems problems;
    auto checked = std::make_shared<package::ContentPackage>(package::readPackage(files, root, {}, problems));
    if (problems.empty()) problems = package::checkPackage(*checked, *registry);
    for (const package::Problem& p : problems) ADD_FAILURE() << p.line();
    package::registerPackageScenes(*t, checked, std::move(registry));
    const auto loading = t->scenes().loadSceneAsync(scene);
    t.step(engine::SceneManager::loadFrames + 1);
    EXPECT_TRUE(loading->isDone && !loading->failed) << "the scene " << scene << " did not load";
    return loading->isDone && !loading->failed ? t->scenes().activeScene() : nullptr;
}

}  // namespace testing_support
