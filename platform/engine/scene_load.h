// The progress of an asynchronous scene load or unload. Progress runs over frames from 0 to
// 0.9; a load whose activation is held stops there, and once activation is allowed the scene
// is activated at the end of a frame and progress becomes 1.
#pragma once

#include <string>

namespace engine {

struct SceneLoad {
    std::string sceneName;
    bool unload = false;
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
    bool failed = false;  // no scene of that name is registered (or, for unload, loaded)
};

}  // namespace engine
