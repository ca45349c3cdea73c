// The models of one content package, each read once however many objects, scenes and checks
// name it: the check reads a model and keeps the reading, and the loader builds every object
// that names the same file from that one reading (one shared engine model). A package read
// anew (a watched package that changed) has a cache of its own, so a changed file is read
// again; copies of one package share its cache.
//
// Readings are kept for the life of the package, refused ones included (their problems are the
// answer to every later ask). Safe to use from several threads; a reading in progress holds
// the others back.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "package/problem.h"

namespace package {

struct ModelRead;  // package/model_reader.h
struct ContentPackage;

class ModelCache {
public:
    // The reading of the model at `path`, made by `read` on the first ask.
    [[nodiscard]] std::shared_ptr<const ModelRead> get(const std::string& path, const std::function<ModelRead()>& read);
    // How many readings have been made.
    [[nodiscard]] std::size_t reads() const;
    // The warnings of every reading so far, by path.
    [[nodiscard]] Problems warnings() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<const ModelRead>> byPath_;
    std::size_t reads_ = 0;
};

// The model at `path` of the package (a path inside its folder), read once through the
// package's cache.
[[nodiscard]] std::shared_ptr<const ModelRead> packageModel(const ContentPackage& package, const std::string& path);

}  // namespace package
