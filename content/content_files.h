// Opening a content package for the app: read, then checked against the content's component
// tables, with the build's generated narration and target pages as its generated assets, and
// a gate's version file given as a path must be a file of the package. A package with any
// problem is not opened at all, so the app never runs on half of one.
#pragma once

#include <filesystem>
#include <memory>

#include "package/content_package.h"
#include "platform/engine.h"

namespace content {

// The package that ships with the app: the sample book.
[[nodiscard]] std::filesystem::path samplePackageDirectory();

// The sample package, opened once per process; nullptr, with one log line per problem written
// to stderr, when it has problems (a broken checkout).
[[nodiscard]] std::shared_ptr<const package::ContentPackage> samplePackage();

// The sample package's object template `name` ("notification", "permission-dialog"), built in
// English in `engine`; a template that builds nothing when the sample package cannot be opened.
[[nodiscard]] engine::ObjectTemplate sampleTemplate(engine::Engine& engine, const std::string& name);

// The package at `folder`, or nullptr with every problem in `problems`.
[[nodiscard]] std::shared_ptr<const package::ContentPackage> openContentPackage(const std::filesystem::path& folder,
                                                                                package::Problems& problems);

}  // namespace content
