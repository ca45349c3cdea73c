/*
 * Answers each ask for a model from a map keyed by path, calling the reader under the lock on the
 * first ask; packageModel supplies that reader and bypasses the map when the package has no cache.
 */
#include "package/model_cache.h"

#include "package/content_package.h"
#include "package/model_reader.h"

namespace package {

std::shared_ptr<const ModelRead> ModelCache::get(const std::string& path, const std::function<ModelRead()>& read) {
    const std::lock_guard lock(mutex_);
    auto [it, added] = byPath_.try_emplace(path);
    if (added) {
        // The lock is held while the reader runs, so it must not call back into this cache.
        it->second = std::make_shared<const ModelRead>(read());
        ++reads_;
    }
    return it->second;
}

std::size_t ModelCache::reads() const {
    const std::lock_guard lock(mutex_);
    return reads_;
}

Problems ModelCache::warnings() const {
    const std::lock_guard lock(mutex_);
    Problems out;
    for (const auto& [path, read] : byPath_) out.insert(out.end(), read->warnings.begin(), read->warnings.end());
    return out;
}

std::shared_ptr<const ModelRead> packageModel(const ContentPackage& package, const std::string& path) {
    const auto read = [&] { return readModel(FolderModelFiles(package.root), path); };
    if (!package.models) return std::make_shared<const ModelRead>(read());
    return package.models->get(path, read);
}

}  // namespace package
