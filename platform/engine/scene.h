// A loaded scene: a name and its root objects, in creation order. The scene manager keeps one
// active scene and one scene of objects that survive scene loads (scene_manager.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] std::vector<SceneObject*> rootObjects() const;
    [[nodiscard]] std::size_t rootCount() const { return roots_.size(); }
    // The root at `index` in creation order (0 up to rootCount()), destroyed ones included;
    // for walks that must not allocate.
    [[nodiscard]] SceneObject& root(std::size_t index) const { return *roots_[index]; }

private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
