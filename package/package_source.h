// The package the scene builders read: one holder, registered once with every package scene,
// whose content a watcher may replace while the app runs. A builder takes current() when its
// scene is built and holds it for the whole build, so a replace never lands in the middle of a
// build; scenes built before a replace keep what they were built from, and the next build of
// any scene reads the new package. Used on the main thread only, like the frame loop.
#pragma once

#include <memory>

#include "package/content_package.h"

namespace package {

class PackageSource {
public:
    // `first` is an opened package (never null), as is every package given to replace().
    explicit PackageSource(std::shared_ptr<const ContentPackage> first) : current_(std::move(first)) {}

    [[nodiscard]] std::shared_ptr<const ContentPackage> current() const { return current_; }
    // Puts a checked package in place of the current one, from the next scene build on.
    void replace(std::shared_ptr<const ContentPackage> next) { current_ = std::move(next); }

private:
    std::shared_ptr<const ContentPackage> current_;
};

}  // namespace package
