// Opening a content package for the app: read, then checked against the content's component
// tables, with the build's generated narration as its generated assets, and
// a gate's version file given as a path must be a file of the package. A package with any
// problem is not opened at all, so the app never runs on half of one.
//
// The content knows no folder of its own: where the sample package and the generated assets
// are is given in ContentFolders, which the runner fills from its build, as every test,
// benchmark and tool does.
#pragma once

#include <filesystem>
#include <memory>

#include "package/check_memo.h"
#include "package/content_package.h"
#include "platform/engine.h"

namespace content {

// Where the content's files are.
struct ContentFolders {
    // The package that ships with the app: the sample book.
    std::filesystem::path samplePackage;
    // What the build makes from a package: its spoken narration.
    package::GeneratedAssets generated;

    friend bool operator==(const ContentFolders& a, const ContentFolders& b) {
        return a.samplePackage == b.samplePackage && a.generated.narrationDir == b.generated.narrationDir;
    }
};

// The sample package at `folders`, opened once per process for those folders; nullptr, with
// one log line per problem written to stderr, when it has problems (a broken checkout).
[[nodiscard]] std::shared_ptr<const package::ContentPackage> samplePackage(const ContentFolders& folders);

// The package at `folder`, with the generated assets of `folders`, or nullptr with every
// problem in `problems`.
[[nodiscard]] std::shared_ptr<const package::ContentPackage> openContentPackage(const std::filesystem::path& folder,
                                                                                const ContentFolders& folders,
                                                                                package::Problems& problems);

// The same, with the check's pass remembered in `memo` (package/check_memo.h): a package whose
// files are those of its last pass is read but not checked again. `warnings` gets what the pass
// found ignored in the package (optional extensions of models), remembered with it.
[[nodiscard]] std::shared_ptr<const package::ContentPackage> openContentPackage(const std::filesystem::path& folder,
                                                                  const ContentFolders& folders,
                                                                  package::CheckMemo& memo,
                                                                  package::Problems& problems,
                                                                  package::Problems& warnings);

// The folders a check of the package at `folder` reads: the package's own and the generated ones.
[[nodiscard]] std::vector<std::filesystem::path> checkedFolders(const std::filesystem::path& folder,
                                                                const ContentFolders& folders);

}  // namespace content
